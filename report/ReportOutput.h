// Where a report goes: the "Output Options" dialog (printer, preview or PDF file, paper and
// orientation), the "Report Status" window shown while pages are made, and the modal
// "Report Preview" from which the report can also be printed.
#pragma once

#include <QDialog>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace seismoterra {

class TLiqData;
class UserPrompts;
struct ReportTexts;

struct ReportOutput {
  enum class Target { Printer, Preview, PdfFile };
  Target Kind = Target::Preview;
  QString PrinterName;
  QString FileName;  // the PDF file
  QPageSize::PageSizeId Paper = QPageSize::A4;
  QPageLayout::Orientation Orientation = QPageLayout::Portrait;
  bool ProfileToScale = false;  // the subsurface profile drawn to depth scale
};

// The PDF file a report of a project file defaults to: the project's name with ".pdf" in the
// project's folder; "Report.pdf" in the project folder for a project never saved.
QString DefaultReportFileName(const QString& projectFile, const QString& projectFolder);

// The question before a report replaces an existing PDF file.
QString ReplaceFileQuestion(const QString& fileName);

class ReportOutputDialog : public QDialog {
  Q_OBJECT
 public:
  // The file dialog of "Browse..." is asked through prompts; without them the system's is used.
  ReportOutputDialog(QWidget* parent, const QString& defaultPdfFile,
                     UserPrompts* prompts = nullptr);
  ~ReportOutputDialog() override;

  QRadioButton* rbPrinter = nullptr;
  QRadioButton* rbPreview = nullptr;
  QRadioButton* rbFile = nullptr;
  QComboBox* cmbPrinter = nullptr;
  QComboBox* cmbPaper = nullptr;
  QComboBox* cmbOrientation = nullptr;
  QCheckBox* chkProfileToScale = nullptr;
  QLineEdit* edFileName = nullptr;
  QPushButton* btnBrowse = nullptr;
  QPushButton* btnOk = nullptr;

  // The choice the dialog shows now.
  ReportOutput Output() const;

  void accept() override;

 private:
  void UpdateControls();
  void BrowseClick();

  std::unique_ptr<UserPrompts> m_ownPrompts;
  UserPrompts* m_prompts;
  QString m_replaceConfirmed;  // a file the save dialog of "Browse..." has confirmed replacing
};

// The "Report Status" window: "Generating page %p" or "Printing page %p".
class ReportStatus : public QDialog {
  Q_OBJECT
 public:
  ReportStatus(QWidget* parent, const QString& pattern);
  // Shows the page number in the pattern and lets the window paint.
  void ShowPage(int page);
  QString Text() const;

 private:
  QString m_pattern;
  QLabel* m_label = nullptr;
};

// Produces the report on the chosen output, with the status window. Raises std::runtime_error
// (or the engine's exceptions) when the report cannot be made.
void ProduceReport(QWidget* parent, const ReportOutput& output, const TLiqData& project,
                   const ReportTexts& texts);

// The whole report run of the main window: asks "Output Options" and, unless cancelled,
// produces the report; the output it went to, nothing when cancelled.
std::optional<ReportOutput> RunReportWithOptions(QWidget* parent, const TLiqData& project,
                                                 const ReportTexts& texts,
                                                 const QString& defaultPdfFile,
                                                 UserPrompts* prompts = nullptr);

}  // namespace seismoterra
