// The layer fill dialog: colour and hatch of one layer in the profile drawing.
#pragma once

#include <QColor>
#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;

namespace seismoterra {

class UserPrompts;

// TColor ($00BBGGRR) to QColor and back.
QColor ColorFromTColor(quint32 color);
quint32 TColorFromColor(const QColor& color);
// Fill-style pick-list index to brush style ordinal and back ("Solid" .. "Diagonal Cross").
quint8 IndexToBrushStyle(int index);
int BrushStyleToIndex(quint8 style);
// The Qt brush of a stored brush style ordinal.
Qt::BrushStyle QtBrushStyle(quint8 style);

class TfrmColorSelect : public QDialog {
  Q_OBJECT
 public:
  // The colour dialog is asked through prompts; without them the platform's one is shown.
  explicit TfrmColorSelect(QWidget* parent = nullptr, UserPrompts* prompts = nullptr);
  ~TfrmColorSelect() override;

  QLabel* Image1 = nullptr;
  QPushButton* Button1 = nullptr;  // "Color"
  QPushButton* Button2 = nullptr;  // "OK"
  QPushButton* Button3 = nullptr;  // "Cancel"
  QComboBox* cmbBrushStyle = nullptr;
  quint32 CurrentColor = 0;
  quint8 CurrentStyle = 0;

  void SetChoice(quint32 color, quint8 style);
  void DrawPreview();

 private:
  void Button1Click();
  void cmbBrushStyleChange(int index);
  std::unique_ptr<UserPrompts> m_ownPrompts;
  UserPrompts* m_prompts;
};

// Shows the dialog for a fill; true and the new fill on OK, false and both unchanged
// otherwise. The colour dialog is asked through prompts (the platform's one without them).
bool SelectLayerFill(QWidget* parent, quint32& fillColor, quint8& fillStyle,
                     UserPrompts* prompts = nullptr);

}  // namespace seismoterra
