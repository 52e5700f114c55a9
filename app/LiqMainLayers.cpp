// The layer rows: one row of controls per soil layer in a scrolling area, the row and add
// buttons, and the chain of the classification pick lists.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <algorithm>
#include <optional>

#include "ColorSelect.h"
#include "DisplayRules.h"
#include "Globals.h"
#include "LayerFlagRule.h"
#include "LiqData.h"
#include "LiqMain.h"
#include "MainIcons.h"
#include "UserPrompts.h"

namespace seismoterra {

namespace {

constexpr int kControlTop = 4;
constexpr int kControlHeight = 21;
constexpr int kButtonWidth = 23;
constexpr int kMoreDataMargin = 10;

// Row-button tags.
constexpr int kButtonUp = 1;
constexpr int kButtonDown = 2;
constexpr int kButtonDelete = 3;
constexpr int kButtonColor = 4;

struct TRowField {
  const char* Stem;
  int Left;
  int Width;
  std::optional<InputTag> Tag;  // numeric edits; pick lists have none
};

// The input controls of a row in tab order, left to right.
const TRowField kRowFields[] = {
    {"MatType", 26, 122, {}},
    {"USCS", 149, 75, {}},
    {"Length", 225, 86, InputTag::BottomDepth},
    {"Consistency", 317, 108, {}},
    {"Flags", 431, 105, {}},
    {"NField", 542, 75, InputTag::NField},
    {"FC", 620, 75, InputTag::FinesContent},
    {"Energy", 697, 75, InputTag::EnergyRatio},
};

struct TRowButton {
  const char* Stem;
  int Left;
  int Tag;
  TMainIcon Icon;
  const char* Hint;
};

constexpr TRowButton kRowButtons[] = {
    {"ColBtn", 775, kButtonColor, TMainIcon::LayerColor, "Change color"},
    {"UpBtn", 799, kButtonUp, TMainIcon::LayerUp, "Move layer up"},
    {"DnBtn", 822, kButtonDown, TMainIcon::LayerDown, "Move layer down"},
    {"DelBtn", 845, kButtonDelete, TMainIcon::LayerDelete, "Delete layer"},
};

QString RowName(const char* stem, int row) {
  return QLatin1String(stem) + QString::number(row);
}

// The selected item's enumeration ordinal, 0 (the None member) when nothing is selected.
int SelectedOrdinal(const QComboBox* list) {
  return list != nullptr && list->currentIndex() >= 0 ? list->currentData().toInt() : 0;
}

// Dark fills get white row numbers and light button icons, so both stay readable.
bool IsDarkFill(const QColor& fill) {
  return fill.lightness() < 110;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Finding rows

QWidget* TfrmLiqMain::FindRowControl(const char* stem, int row) const {
  auto* panel =
      m_rowsHost->findChild<QWidget*>(RowName("LayPanel", row), Qt::FindDirectChildrenOnly);
  if (panel == nullptr || qstrcmp(stem, "LayPanel") == 0) return panel;
  return panel->findChild<QWidget*>(RowName(stem, row), Qt::FindDirectChildrenOnly);
}

int TfrmLiqMain::RowCount() const {
  int count = 0;
  while (FindRowControl("LayPanel", count + 1) != nullptr) ++count;
  return count;
}

int TfrmLiqMain::RowOf(const QWidget* control) const {
  const QWidget* panel = control != nullptr ? control->parentWidget() : nullptr;
  return panel != nullptr ? panel->property("tag").toInt() : 0;
}

TLayer* TfrmLiqMain::LayerOfRow(int row) const {
  const TLayerList& layers = m_project->Layers;
  return row >= 1 && row <= layers.Count() ? layers.GetLayer(row - 1) : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Creating, placing and destroying rows

QWidget* TfrmLiqMain::CreateRow(int row, bool designRow) {
  auto* panel = new QWidget(m_rowsHost);
  panel->hide();
  panel->setObjectName(RowName("LayPanel", row));
  panel->setProperty("tag", row);
  panel->setAutoFillBackground(true);
  // As wide as the rows area (its widget keeps the rows' width when it is resized).
  panel->setGeometry(0, (row - 1) * kRowHeight, m_rowsHost->width(), kRowHeight);

  auto* number = new QLabel(QString::number(row), panel);
  number->setObjectName(RowName("Number", row));
  number->setAlignment(Qt::AlignCenter);
  QFont bold = number->font();
  bold.setBold(true);
  number->setFont(bold);
  number->setGeometry(4, kControlTop, 16, kControlHeight);

  QWidget* previous = row > 1 ? FindRowControl("Energy", row - 1) : nullptr;
  for (const TRowField& field : kRowFields) {
    QWidget* control = nullptr;
    if (!field.Tag) {
      auto* list = new QComboBox(panel);
      list->setObjectName(RowName(field.Stem, row));
      list->setMaxVisibleItems(13);
      list->setFocusPolicy(Qt::StrongFocus);  // a passing wheel turn gives no focus
      const QString stem = QLatin1String(field.Stem);
      // A pick by the user runs the list's handler and then commits the whole window, so
      // every row shows its stored values at once.
      if (stem == QLatin1String("MatType")) {
        connect(list, &QComboBox::activated, this, [this, list] {
          MatType1Change(list);
          StoreInputs();
        });
      } else if (stem == QLatin1String("USCS")) {
        connect(list, &QComboBox::activated, this, [this, list] {
          USCS1Change(list);
          StoreInputs();
        });
      } else if (stem == QLatin1String("Consistency")) {
        connect(list, &QComboBox::activated, this, [this, list] {
          Consistency1Change(list);
          StoreInputs();
        });
      } else {
        list->addItems({QString(), QStringLiteral("Unsaturated"), QStringLiteral("Clay"),
                        QStringLiteral("Unreliable")});
        connect(list, &QComboBox::activated, this, [this, list] {
          // A flag the user picks is the user's, never one the window forced.
          m_forcedUnsaturated.erase(LayerOfRow(RowOf(list)));
          ComboBox1Change(list);
        });
      }
      control = list;
    } else {
      auto* edit = new QLineEdit(panel);
      edit->setObjectName(RowName(field.Stem, row));
      WatchNumericEdit(edit, *field.Tag);
      SetEditValue(*m_project, edit, 0);
      control = edit;
    }
    control->setGeometry(field.Left, kControlTop, field.Width, kControlHeight);
    if (previous != nullptr) QWidget::setTabOrder(previous, control);
    previous = control;
  }

  for (const TRowButton& item : kRowButtons) {
    auto* button = new QToolButton(panel);
    button->setObjectName(RowName(item.Stem, row));
    button->setProperty("tag", item.Tag);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIcon(MainIcon(item.Icon));
    if (!designRow) button->setToolTip(QLatin1String(item.Hint));
    button->setGeometry(item.Left, kControlTop, kButtonWidth, kControlHeight);
    connect(button, &QToolButton::clicked, this, [this, button] { UpBtn1Click(button); });
  }
  return panel;
}

void TfrmLiqMain::DestroyRow(int row) {
  QWidget* panel = FindRowControl("LayPanel", row);
  if (panel == nullptr) return;
  // The row may hold the button whose click is being handled: take it out of the rows area at
  // once and free it when control is back in the event loop.
  panel->hide();
  panel->setObjectName(QString());
  panel->setParent(nullptr);
  panel->deleteLater();
}

void TfrmLiqMain::PlaceRows() {
  const int layers = m_project->Layers.Count();
  for (int row = 1; QWidget* panel = FindRowControl("LayPanel", row); ++row) {
    panel->move(0, (row - 1) * kRowHeight);
  }
  const int visibleHeight = std::min(layers, kVisibleRows) * kRowHeight;
  // The spacer lies one pixel below the visible rows, so the scroll range always exceeds the
  // visible height a little and the scroll bar keeps its place.
  DummyForScrollBox->move(0, visibleHeight + 1);
  const int range = std::max(layers * kRowHeight, visibleHeight + 2);
  const int top = ScrollBox1->y();
  ScrollBox1->setFixedHeight(visibleHeight);
  m_rowsHost->setMinimumHeight(range);
  // Resizing at once updates the scroll bar's range now rather than after the next event.
  m_rowsHost->resize(m_rowsHost->width(), range);
  lblMoreData->move(0, top + visibleHeight + 1);
  lblMoreData->setVisible(visibleHeight < range - kMoreDataMargin);
  GeoPanel->setFixedHeight(top + visibleHeight + lblMoreData->height() + 2);
  FitWindowToContent();
}

void TfrmLiqMain::ShowFirstRow() {
  ScrollBox1->verticalScrollBar()->setValue(0);
}

void TfrmLiqMain::UpdateAddButton() {
  SpeedButton11->setEnabled(m_project->Layers.Count() < kMaxLayers);
}

// ---------------------------------------------------------------------------------------------
// Rows <-> layers

void TfrmLiqMain::AddLayer(TLayer* layer) {
  const int row = m_project->Layers.IndexOf(layer) + 1;
  if (row < 1) return;
  QWidget* panel = FindRowControl("LayPanel", row);
  if (panel == nullptr) panel = CreateRow(row, false);
  panel->setProperty("tag", row);
  ShowLayerRow(layer, false);
  panel->show();
}

void TfrmLiqMain::RefreshLayerRows() {
  ++m_busy;
  const TLayerList& layers = m_project->Layers;
  if (RowCount() != layers.Count()) {
    m_focusToRestore = QApplication::focusWidget();
    for (int row = layers.Count() + 1; FindRowControl("LayPanel", row) != nullptr; ++row) {
      DestroyRow(row);
    }
    for (int i = 0; i < layers.Count(); ++i) AddLayer(layers.GetLayer(i));
    PlaceRows();
    // Give the focus back once the current event is done (the control may have gone).
    QMetaObject::invokeMethod(
        this,
        [this] {
          QWidget* control = m_focusToRestore;
          m_focusToRestore = nullptr;
          if (control != nullptr && control->window() == this && control->isVisible() &&
              control->isEnabled() && control->focusPolicy() != Qt::NoFocus) {
            control->setFocus();
          }
        },
        Qt::QueuedConnection);
  } else {
    for (int i = 0; i < layers.Count(); ++i) ShowLayerRow(layers.GetLayer(i), false);
    PlaceRows();
  }
  UpdateAddButton();
  --m_busy;
}

void TfrmLiqMain::ShowLayerRow(TLayer* layer, bool keepLists) {
  const TLayerList& layers = m_project->Layers;
  const int index = layers.IndexOf(layer);
  const int row = index + 1;
  QWidget* panel = FindRowControl("LayPanel", row);
  if (index < 0 || panel == nullptr) return;

  const QColor fill = ColorFromTColor(layer->FillColor);
  QPalette palette = panel->palette();
  palette.setColor(QPalette::Window, fill);
  const bool dark = IsDarkFill(fill);
  palette.setColor(QPalette::WindowText, dark ? QColor(Qt::white) : QColor(Qt::black));
  panel->setPalette(palette);
  for (const TRowButton& item : kRowButtons) {
    if (auto* button = RowControl<QToolButton>(item.Stem, row)) {
      button->setIcon(RowButtonIcon(item.Icon, dark));
    }
  }
  if (auto* number = RowControl<QLabel>("Number", row)) number->setText(QString::number(row));

  if (!keepLists) {
    if (auto* list = RowControl<QComboBox>("MatType", row)) {
      FillMaterialTypes(list, *layer);
      MatType1Change(list);
    }
  }
  if (auto* flags = RowControl<QComboBox>("Flags", row)) flags->setCurrentIndex(layer->LayerFlag);
  if (auto* edit = RowControl<QLineEdit>("Length", row)) {
    SetEditValue(*m_project, edit, layer->BottomDepth);
  }
  if (auto* edit = RowControl<QLineEdit>("NField", row)) {
    SetEditValue(*m_project, edit, layer->NField);
  }
  if (auto* edit = RowControl<QLineEdit>("FC", row)) {
    edit->setVisible(true);
    SetEditValue(*m_project, edit, layer->FinesContent);
  }
  if (auto* edit = RowControl<QLineEdit>("Energy", row)) {
    edit->setVisible(true);
    SetEditValue(*m_project, edit, layer->EnergyRatio);
  }
  if (QWidget* up = RowControl("UpBtn", row)) up->setEnabled(index > 0);
  if (QWidget* down = RowControl("DnBtn", row)) down->setEnabled(index < layers.Count() - 1);
}

void TfrmLiqMain::StoreLayerRow(TLayer* layer) {
  TLiqData& project = *m_project;
  const TLayerList& layers = project.Layers;
  const int index = layers.IndexOf(layer);
  if (index < 0) return;
  const int row = index + 1;

  if (auto* list = RowControl<QComboBox>("MatType", row)) {
    layer->MaterialType = static_cast<TMaterialType>(SelectedOrdinal(list));
  }
  if (auto* list = RowControl<QComboBox>("USCS", row)) {
    layer->SoilClass = static_cast<TUSCS>(SelectedOrdinal(list));
  }
  if (auto* list = RowControl<QComboBox>("Consistency", row)) {
    layer->Consistency = static_cast<TConsistency>(SelectedOrdinal(list));
  }

  // The flag is judged on the stored bottom, before the row's depth is read below, and on
  // the new bottom for a flag the window forced itself.
  const long double storedBottom = layer->BottomDepth;
  TFlags shown = layer->LayerFlag;
  if (const auto* flags = RowControl<QComboBox>("Flags", row)) {
    shown = flags->currentIndex() >= 0 ? static_cast<TFlags>(flags->currentIndex()) : flNone;
  }

  // A new bottom pushes every later layer that would lie above it down to it.
  if (auto* edit = RowControl<QLineEdit>("Length", row)) {
    layer->BottomDepth = GetEditValue(project, edit);
    for (int j = index + 1; j < layers.Count(); ++j) {
      auto* laterEdit = RowControl<QLineEdit>("Length", j + 1);
      if (laterEdit == nullptr) continue;
      TLayer* later = layers.GetLayer(j);
      if (layers.GetLayer(j - 1)->BottomDepth > later->BottomDepth) {
        later->BottomDepth = layer->BottomDepth;
        SetEditValue(project, laterEdit, later->BottomDepth);
      }
    }
  }

  const FlagDecision flag = DecideLayerFlag(storedBottom, layer->BottomDepth, project.DesignGWT,
                                            shown, m_forcedUnsaturated.count(layer) > 0);
  layer->LayerFlag = flag.Flag;
  if (flag.Forced) {
    m_forcedUnsaturated.insert(layer);
  } else {
    m_forcedUnsaturated.erase(layer);
  }

  if (auto* edit = RowControl<QLineEdit>("NField", row)) {
    layer->NField = GetEditValue(project, edit);
  }
  if (auto* edit = RowControl<QLineEdit>("FC", row)) {
    layer->FinesContent = GetEditValue(project, edit);
  }

  // Energy ratios follow the first layer's: rows showing the first layer's old ratio take its
  // new one, and a row left at 0 (or empty) takes the first layer's ratio.
  if (auto* edit = RowControl<QLineEdit>("Energy", row)) {
    TLayer* first = layers.GetLayer(0);
    if (index == 0) {
      for (int other = 2; other <= layers.Count(); ++other) {
        auto* otherEdit = RowControl<QLineEdit>("Energy", other);
        if (otherEdit != nullptr && ParseNumber(otherEdit->text()) == first->EnergyRatio) {
          otherEdit->setText(QStringLiteral("0"));
        }
      }
      layer->EnergyRatio = GetEditValue(project, edit);
    } else if (ParseNumber(edit->text()) == 0) {
      layer->EnergyRatio = first->EnergyRatio;
    } else {
      layer->EnergyRatio = GetEditValue(project, edit);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Row buttons and the add button

void TfrmLiqMain::UpBtn1Click(QAbstractButton* button) {
  // The row buttons take no focus: what is being typed in a field is committed first.
  StoreInputs();
  const int row = RowOf(button);
  TLayer* layer = LayerOfRow(row);
  if (layer == nullptr) return;
  TLayerList& layers = m_project->Layers;
  SetModified(true);
  switch (button->property("tag").toInt()) {
    case kButtonUp:
      if (row > 1) layers.Move(row - 1, row - 2);
      break;
    case kButtonDown:
      if (row < layers.Count()) layers.Move(row - 1, row);
      break;
    case kButtonDelete:
      if (m_prompts->AskYesNo(QLatin1String(kDeleteLayerQuestion))) {
        m_forcedUnsaturated.erase(layer);
        layers.Delete(row - 1);
        while (layers.Count() < kMinLayers) layers.AppendLayer();
        UpdateAddButton();
      }
      break;
    case kButtonColor: {
      quint32 color = layer->FillColor;
      quint8 style = layer->FillStyle;
      if (m_prompts->SelectLayerFill(color, style)) {
        layer->FillColor = color;
        layer->FillStyle = style;
        StoreInputs();
      }
      break;
    }
    default:
      break;
  }
  RefreshLayerRows();
  StoreInputs();
}

void TfrmLiqMain::SpeedButton11Click() {
  // The add button takes no focus: what is being typed in a field is committed first.
  StoreInputs();
  TLayerList& layers = m_project->Layers;
  if (layers.Count() >= kMaxLayers) return;
  layers.AppendLayer();
  UpdateAddButton();
  RefreshLayerRows();
  StoreInputs();
  // Bring the new row into view.
  ScrollBox1->verticalScrollBar()->setValue(ScrollBox1->verticalScrollBar()->maximum());
}

// ---------------------------------------------------------------------------------------------
// Pick-list chain: material type -> soil class -> consistency -> the row is stored

void TfrmLiqMain::MatType1Change(QComboBox* list) {
  const int row = RowOf(list);
  TLayer* layer = LayerOfRow(row);
  if (layer == nullptr) return;
  SetModified(true);
  layer->MaterialType = static_cast<TMaterialType>(SelectedOrdinal(list));
  if (auto* soilClass = RowControl<QComboBox>("USCS", row)) {
    FillUSCS(soilClass, *layer);
    USCS1Change(soilClass);
  }
  // The soil class change has refilled the consistency list already; it is filled once more
  // from the new material type, which selects the same.
  if (auto* consistency = RowControl<QComboBox>("Consistency", row)) {
    FillConsistency(consistency, *layer);
    Consistency1Change(consistency);
  }
}

void TfrmLiqMain::USCS1Change(QComboBox* list) {
  TLayer* layer = LayerOfRow(RowOf(list));
  if (layer == nullptr) return;
  SetModified(true);
  layer->SoilClass = static_cast<TUSCS>(SelectedOrdinal(list));
  if (auto* consistency = RowControl<QComboBox>("Consistency", RowOf(list))) {
    FillConsistency(consistency, *layer);
    Consistency1Change(consistency);
  }
}

void TfrmLiqMain::Consistency1Change(QComboBox* list) {
  TLayer* layer = LayerOfRow(RowOf(list));
  if (layer == nullptr) return;
  SetModified(true);
  layer->Consistency = static_cast<TConsistency>(SelectedOrdinal(list));
  ShowLayerRow(layer, true);
  StoreLayerRow(layer);
}

}  // namespace seismoterra
