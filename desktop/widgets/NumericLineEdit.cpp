#include "desktop/widgets/NumericLineEdit.h"

#include <QKeyEvent>
#include <QLocale>

#include "desktop/NumericInput.h"

namespace seismoterra {

NumericLineEdit::NumericLineEdit(QWidget* parent) : QLineEdit(parent) {
  setAlignment(Qt::AlignRight);
  setValidator(new NumericValidator(this));
}

void NumericLineEdit::keyPressEvent(QKeyEvent* event) {
  const QString text = event->text();
  // Keys that type no character (arrows, Home, Delete, Backspace, Tab, Enter) and shortcuts
  // stay with the field; a pasted text is checked by the validator.
  const bool typesCharacter =
      !text.isEmpty() && text.at(0).category() != QChar::Other_Control &&
      !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
  if (!typesCharacter) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  const QString accepted = NumericKeyText(this->text(), text, QLocale().decimalPoint());
  if (accepted == text) {
    QLineEdit::keyPressEvent(event);
  } else if (!accepted.isEmpty()) {
    insert(accepted);  // "." typed where the locale writes another separator
  }
  event->accept();
}

}  // namespace seismoterra
