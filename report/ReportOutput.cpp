#include "report/ReportOutput.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <exception>

#include "qtcommon/FileNameRules.h"
#include "qtcommon/QtUserPrompts.h"
#include "report/ReportRun.h"
#include "report/ReportTexts.h"

namespace seismoterra {

namespace {

const char* const kGeneratingPattern = "Generating page %p";
const char* const kPrintingPattern = "Printing page %p";

QPageSize::PageSizeId DefaultPaper() {
  const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
  if (!printer.isNull()) {
    const QPageSize::PageSizeId id = printer.defaultPageSize().id();
    if (id == QPageSize::A4 || id == QPageSize::Letter) return id;
  }
  return QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                    : QPageSize::A4;
}

void PreparePrinter(QPrinter& printer, const ReportOutput& output) {
  printer.setFullPage(true);
  printer.setDocName(QString::fromLatin1(kReportJobTitle));
  printer.setPageLayout(
      QPageLayout(QPageSize(output.Paper), output.Orientation, QMarginsF(0, 0, 0, 0)));
}

}  // namespace

QString ReplaceFileQuestion(const QString& fileName) {
  return QStringLiteral("\"%1\" already exists. Do you want to replace it?")
      .arg(QDir::toNativeSeparators(fileName));
}

QString DefaultReportFileName(const QString& projectFile, const QString& projectFolder) {
  if (projectFile.isEmpty()) {
    QString folder = projectFolder;
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    return folder + QStringLiteral("Report.pdf");
  }
  const QFileInfo info(projectFile);
  // A project file may carry characters no report name should (a "*", say).
  QString stem = SafeFileStem(info.completeBaseName());
  if (stem.isEmpty()) stem = QStringLiteral("Report");
  return info.path() + QLatin1Char('/') + stem + QStringLiteral(".pdf");
}

// ---------------------------------------------------------------------------------------------
// Output Options

ReportOutputDialog::ReportOutputDialog(QWidget* parent, const QString& defaultPdfFile,
                                       UserPrompts* prompts)
    : QDialog(parent), m_prompts(prompts) {
  if (m_prompts == nullptr) {
    m_ownPrompts = std::make_unique<QtUserPrompts>(this);
    m_prompts = m_ownPrompts.get();
  }
  setWindowTitle(QStringLiteral("Output Options"));
  setObjectName(QStringLiteral("ReportOutputDialog"));

  rbPrinter = new QRadioButton(QStringLiteral("&Printer"), this);
  rbPreview = new QRadioButton(QStringLiteral("Pre&view"), this);
  rbFile = new QRadioButton(QStringLiteral("PDF &file"), this);
  cmbPrinter = new QComboBox(this);
  const QStringList printers = QPrinterInfo::availablePrinterNames();
  cmbPrinter->addItems(printers);
  const QString defaultPrinter = QPrinterInfo::defaultPrinterName();
  if (!defaultPrinter.isEmpty()) cmbPrinter->setCurrentText(defaultPrinter);
  rbPrinter->setEnabled(!printers.isEmpty());

  cmbPaper = new QComboBox(this);
  cmbPaper->addItem(QStringLiteral("A4"), static_cast<int>(QPageSize::A4));
  cmbPaper->addItem(QStringLiteral("Letter"), static_cast<int>(QPageSize::Letter));
  cmbPaper->setCurrentIndex(DefaultPaper() == QPageSize::Letter ? 1 : 0);
  cmbOrientation = new QComboBox(this);
  cmbOrientation->addItem(QStringLiteral("Portrait"), static_cast<int>(QPageLayout::Portrait));
  cmbOrientation->addItem(QStringLiteral("Landscape"), static_cast<int>(QPageLayout::Landscape));

  chkProfileToScale =
      new QCheckBox(QStringLiteral("Draw the subsurface profile to depth &scale"), this);
  edFileName = new QLineEdit(defaultPdfFile, this);
  edFileName->setMinimumWidth(320);
  btnBrowse = new QPushButton(QStringLiteral("&Browse..."), this);
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(edFileName, 1);
  fileRow->addWidget(btnBrowse);

  auto* form = new QFormLayout;
  form->addRow(rbPrinter, cmbPrinter);
  form->addRow(rbPreview, new QWidget(this));
  form->addRow(rbFile, fileRow);
  form->addRow(QStringLiteral("Paper:"), cmbPaper);
  form->addRow(QStringLiteral("Orientation:"), cmbOrientation);
  form->addRow(QString(), chkProfileToScale);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  btnOk = buttons->button(QDialogButtonBox::Ok);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);

  rbPreview->setChecked(true);
  for (QRadioButton* button : {rbPrinter, rbPreview, rbFile}) {
    connect(button, &QRadioButton::toggled, this, &ReportOutputDialog::UpdateControls);
  }
  connect(edFileName, &QLineEdit::textChanged, this, &ReportOutputDialog::UpdateControls);
  connect(btnBrowse, &QPushButton::clicked, this, &ReportOutputDialog::BrowseClick);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  UpdateControls();
}

ReportOutputDialog::~ReportOutputDialog() = default;

// OK with a PDF file that exists asks before the report replaces it; No keeps the dialog open.
void ReportOutputDialog::accept() {
  const ReportOutput output = Output();
  if (output.Kind == ReportOutput::Target::PdfFile) {
    if (const QString refusal = RefusedFileNameText(output.FileName); !refusal.isEmpty()) {
      m_prompts->ShowError(refusal);
      return;
    }
  }
  if (output.Kind == ReportOutput::Target::PdfFile && output.FileName != m_replaceConfirmed &&
      QFileInfo::exists(output.FileName) &&
      !m_prompts->AskYesNo(ReplaceFileQuestion(output.FileName))) {
    return;
  }
  QDialog::accept();
}

void ReportOutputDialog::UpdateControls() {
  cmbPrinter->setEnabled(rbPrinter->isChecked());
  edFileName->setEnabled(rbFile->isChecked());
  btnBrowse->setEnabled(rbFile->isChecked());
  btnOk->setEnabled(!rbFile->isChecked() || !edFileName->text().trimmed().isEmpty());
}

void ReportOutputDialog::BrowseClick() {
  // The dialog opens in the folder of the file shown, with its name preset.
  const QString shown = edFileName->text().trimmed();
  const QFileInfo current(shown);
  const QString chosen = m_prompts->GetSaveFileName(
      QStringLiteral("Save report as"), shown.isEmpty() ? QString() : current.path(),
      shown.isEmpty() ? QString() : current.fileName(), QStringLiteral("PDF files (*.pdf)"),
      QStringLiteral("pdf"));
  if (chosen.isEmpty()) return;
  if (const QString refusal = RefusedFileNameText(chosen); !refusal.isEmpty()) {
    m_prompts->ShowError(refusal);
    return;
  }
  edFileName->setText(chosen);
  m_replaceConfirmed = chosen;  // the save dialog has asked about replacing it
}

ReportOutput ReportOutputDialog::Output() const {
  ReportOutput output;
  if (rbPrinter->isChecked()) output.Kind = ReportOutput::Target::Printer;
  if (rbFile->isChecked()) output.Kind = ReportOutput::Target::PdfFile;
  output.PrinterName = cmbPrinter->currentText();
  output.FileName = edFileName->text().trimmed();
  if (output.Kind == ReportOutput::Target::PdfFile &&
      !output.FileName.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
    output.FileName += QStringLiteral(".pdf");
  }
  output.Paper = static_cast<QPageSize::PageSizeId>(cmbPaper->currentData().toInt());
  output.Orientation = static_cast<QPageLayout::Orientation>(cmbOrientation->currentData().toInt());
  output.ProfileToScale = chkProfileToScale->isChecked();
  return output;
}

// ---------------------------------------------------------------------------------------------
// Report Status

ReportStatus::ReportStatus(QWidget* parent, const QString& pattern)
    : QDialog(parent), m_pattern(pattern) {
  setWindowTitle(QStringLiteral("Report Status"));
  setObjectName(QStringLiteral("ReportStatus"));
  m_label = new QLabel(this);
  m_label->setMinimumWidth(240);
  m_label->setAlignment(Qt::AlignCenter);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_label);
}

void ReportStatus::ShowPage(int page) {
  QString text = m_pattern;
  text.replace(QStringLiteral("%p"), QString::number(page));
  m_label->setText(text);
  if (!isVisible()) show();
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString ReportStatus::Text() const {
  return m_label->text();
}

// ---------------------------------------------------------------------------------------------
// Producing the report

void ProduceReport(QWidget* parent, const ReportOutput& output, const TLiqData& project,
                   const ReportTexts& texts) {
  switch (output.Kind) {
    case ReportOutput::Target::PdfFile: {
      ReportStatus status(parent, QString::fromLatin1(kGeneratingPattern));
      WriteReportPdf(output.FileName, project, texts, QPageSize(output.Paper), output.Orientation,
                     [&status](int page) { status.ShowPage(page); });
      return;
    }
    case ReportOutput::Target::Printer: {
      QPrinter printer(QPrinterInfo::printerInfo(output.PrinterName), QPrinter::HighResolution);
      PreparePrinter(printer, output);
      ReportStatus status(parent, QString::fromLatin1(kPrintingPattern));
      RunReport(printer, project, texts, [&status](int page) { status.ShowPage(page); });
      return;
    }
    case ReportOutput::Target::Preview: {
      QPrinter printer(QPrinter::HighResolution);
      PreparePrinter(printer, output);
      QPrintPreviewDialog preview(&printer, parent);
      preview.setWindowTitle(QStringLiteral("Report Preview"));
      // Pages are made again for every printout from the preview; a failure ends the preview.
      std::exception_ptr failure;
      QObject::connect(
          &preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter* target) {
            if (failure) return;
            try {
              ReportStatus status(&preview, QString::fromLatin1(kGeneratingPattern));
              RunReport(*target, project, texts, [&status](int page) { status.ShowPage(page); });
            } catch (...) {
              failure = std::current_exception();
              QMetaObject::invokeMethod(&preview, &QDialog::reject, Qt::QueuedConnection);
            }
          });
      if (auto* view = preview.findChild<QPrintPreviewWidget*>()) {
        view->setZoomMode(QPrintPreviewWidget::CustomZoom);
        view->setZoomFactor(1.0);
      }
      preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
      preview.exec();
      if (failure) std::rethrow_exception(failure);
      return;
    }
  }
}

std::optional<ReportOutput> RunReportWithOptions(QWidget* parent, const TLiqData& project,
                                                 const ReportTexts& texts,
                                                 const QString& defaultPdfFile,
                                                 UserPrompts* prompts) {
  ReportOutputDialog options(parent, defaultPdfFile, prompts);
  if (options.exec() != QDialog::Accepted) return std::nullopt;
  const ReportOutput output = options.Output();
  ReportTexts chosen = texts;
  chosen.ProfileToScale = output.ProfileToScale;
  ProduceReport(parent, output, project, chosen);
  return output;
}

}  // namespace seismoterra
