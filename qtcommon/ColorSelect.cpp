#include "qtcommon/ColorSelect.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>

#include "qtcommon/InterfaceFont.h"
#include "qtcommon/QtUserPrompts.h"

namespace seismoterra {

QColor ColorFromTColor(quint32 color) {
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

quint32 TColorFromColor(const QColor& color) {
  return static_cast<quint32>(color.red()) | (static_cast<quint32>(color.green()) << 8) |
         (static_cast<quint32>(color.blue()) << 16);
}

quint8 IndexToBrushStyle(int index) {
  return index <= 0 ? 0 : static_cast<quint8>(index + 1);
}

int BrushStyleToIndex(quint8 style) {
  // The clear style (1) is not offered; it shows as "Solid".
  return style <= 1 ? 0 : style - 1;
}

Qt::BrushStyle QtBrushStyle(quint8 style) {
  switch (style) {
    case 1:
      return Qt::NoBrush;
    case 2:
      return Qt::HorPattern;
    case 3:
      return Qt::VerPattern;
    case 4:
      return Qt::FDiagPattern;
    case 5:
      return Qt::BDiagPattern;
    case 6:
      return Qt::CrossPattern;
    case 7:
      return Qt::DiagCrossPattern;
    default:
      return Qt::SolidPattern;
  }
}

namespace {

constexpr int kItemHeight = 13;

// Paints a black brush of the item's style, inset 5 pixels left and right and 1 pixel top and
// bottom, over the highlight colour (selected) or the list's background.
void PaintStyleSwatch(QPainter* painter, const QRect& rect, int index, bool selected,
                      const QPalette& palette) {
  painter->save();
  painter->fillRect(rect,
                    selected ? palette.color(QPalette::Highlight) : palette.color(QPalette::Base));
  painter->setPen(Qt::NoPen);
  painter->setBrush(QBrush(Qt::black, QtBrushStyle(IndexToBrushStyle(index))));
  painter->drawRect(rect.adjusted(5, 1, -5, -1));
  painter->restore();
}

// Items of the style list show their pattern, not their words.
class BrushStyleDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    PaintStyleSwatch(painter, option.rect, index.row(),
                     option.state.testFlag(QStyle::State_Selected), option.palette);
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), kItemHeight);
  }
};

// The closed list shows the selected pattern in its field as well.
class BrushStyleCombo : public QComboBox {
 public:
  using QComboBox::QComboBox;

 protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (currentIndex() < 0) return;
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    PaintStyleSwatch(&painter, field.adjusted(0, 1, 0, -1), currentIndex(), false, palette());
  }
};

}  // namespace

TfrmColorSelect::TfrmColorSelect(QWidget* parent, UserPrompts* prompts)
    : QDialog(parent), m_prompts(prompts) {
  if (m_prompts == nullptr) {
    m_ownPrompts = std::make_unique<QtUserPrompts>(this);
    m_prompts = m_ownPrompts.get();
  }
  setObjectName(QStringLiteral("frmColorSelect"));
  setWindowTitle(QStringLiteral("Select color"));
  setFont(InterfaceFont());
  setFixedSize(416, 111);

  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(8, 8, 400, 65);

  Button1 = new QPushButton(QStringLiteral("Color"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(8, 79, 75, 25);
  Button1->setAutoDefault(false);

  cmbBrushStyle = new BrushStyleCombo(this);
  cmbBrushStyle->setObjectName(QStringLiteral("cmbBrushStyle"));
  cmbBrushStyle->setGeometry(89, 84, 96, 19);
  cmbBrushStyle->setToolTip(QStringLiteral("Fill style"));
  cmbBrushStyle->setMaxVisibleItems(9);
  cmbBrushStyle->setItemDelegate(new BrushStyleDelegate(cmbBrushStyle));
  cmbBrushStyle->addItems({QStringLiteral("Solid"), QStringLiteral("Horizontal"),
                           QStringLiteral("Vertical"), QStringLiteral("Forward Diagonal"),
                           QStringLiteral("Back Diagonal"), QStringLiteral("Cross"),
                           QStringLiteral("Diagonal Cross")});

  Button2 = new QPushButton(QStringLiteral("OK"), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  Button2->setGeometry(252, 79, 75, 25);
  Button2->setDefault(true);

  Button3 = new QPushButton(QStringLiteral("Cancel"), this);
  Button3->setObjectName(QStringLiteral("Button3"));
  Button3->setGeometry(333, 79, 75, 25);
  Button3->setAutoDefault(false);

  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button3, &QPushButton::clicked, this, &QDialog::reject);
  // Only a choice of the user changes the style (also re-choosing the item shown), so a clear
  // style shown as "Solid" stays clear unless the user picks an item.
  connect(cmbBrushStyle, &QComboBox::activated, this, [this](int i) { cmbBrushStyleChange(i); });

  SetChoice(CurrentColor, CurrentStyle);
}

void TfrmColorSelect::SetChoice(quint32 color, quint8 style) {
  CurrentColor = color;
  CurrentStyle = style;
  {
    const QSignalBlocker blocker(cmbBrushStyle);
    cmbBrushStyle->setCurrentIndex(BrushStyleToIndex(style));
  }
  DrawPreview();
}

void TfrmColorSelect::DrawPreview() {
  QPixmap picture(Image1->size());
  picture.fill(ColorFromTColor(CurrentColor));
  if (CurrentStyle != 0) {
    // Hatch lines in black over the colour; the clear style adds nothing.
    QPainter painter(&picture);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(Qt::black, QtBrushStyle(CurrentStyle)));
    painter.drawRect(picture.rect());
  }
  Image1->setPixmap(picture);
}

TfrmColorSelect::~TfrmColorSelect() = default;

void TfrmColorSelect::Button1Click() {
  const QColor chosen = m_prompts->GetColor(ColorFromTColor(CurrentColor));
  if (!chosen.isValid()) return;
  CurrentColor = TColorFromColor(chosen);
  DrawPreview();
}

void TfrmColorSelect::cmbBrushStyleChange(int index) {
  CurrentStyle = IndexToBrushStyle(index);
  DrawPreview();
}

bool SelectLayerFill(QWidget* parent, quint32& fillColor, quint8& fillStyle, UserPrompts* prompts) {
  TfrmColorSelect dialog(parent, prompts);
  dialog.SetChoice(fillColor, fillStyle);
  if (dialog.exec() != QDialog::Accepted) return false;
  fillColor = dialog.CurrentColor;
  fillStyle = dialog.CurrentStyle;
  return true;
}

}  // namespace seismoterra
