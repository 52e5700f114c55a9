#include "ReportRun.h"

#include <QBuffer>
#include <QFile>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <cstdint>
#include <stdexcept>

#include "AtomicFile.h"
#include "Errors.h"
#include "ReportCanvas.h"
#include "ReportFooter.h"
#include "ReportPages.h"
#include "ReportTexts.h"

namespace seismoterra {

namespace {

// Ends the painter also when the report fails half way.
class PainterScope {
 public:
  explicit PainterScope(QPagedPaintDevice& device) {
    if (!m_painter.begin(&device)) throw std::runtime_error("The report cannot be started.");
  }
  ~PainterScope() {
    if (m_painter.isActive()) m_painter.end();
  }
  PainterScope(const PainterScope&) = delete;
  PainterScope& operator=(const PainterScope&) = delete;
  QPainter& Painter() { return m_painter; }

 private:
  QPainter m_painter;
};

constexpr int kPdfResolution = 600;

}  // namespace

void RunReport(QPagedPaintDevice& device, const TLiqData& project, const ReportTexts& texts,
               const std::function<void(int page)>& onPageStarted) {
  PainterScope scope(device);
  ReportCanvas canvas(scope.Painter(), device);
  const QString webSite = texts.WebSite;
  canvas.OnPrintFooter = [webSite](ReportCanvas& c) { RvSystem1PrintFooter(c, webSite); };
  canvas.OnDecodeImage = RvSystem1DecodeImage;
  canvas.OnPageStarted = onPageStarted;
  canvas.Start();
  RvSystem1Print(canvas, project, texts);
  canvas.Finish();
}

void WriteReportPdf(const QString& fileName, const TLiqData& project, const ReportTexts& texts,
                    const QPageSize& paper, QPageLayout::Orientation orientation,
                    const std::function<void(int page)>& onPageStarted) {
  // Drawn in memory, then written as every program output replaces a file: atomically, the
  // target's mode kept, a read-only target refused.
  QBuffer pdf;
  pdf.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&pdf);
    writer.setResolution(kPdfResolution);
    writer.setPageLayout(QPageLayout(paper, orientation, QMarginsF(0, 0, 0, 0)));
    writer.setTitle(QString::fromLatin1(kReportJobTitle));
    writer.setCreator(QStringLiteral("Seismoterraprofilanalyzer ") + texts.Version);
    RunReport(writer, project, texts, onPageStarted);
  }
  const QByteArray& bytes = pdf.data();
  try {
    WriteFileAtomically(QFile::encodeName(fileName).toStdString(),
                        {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                         static_cast<std::size_t>(bytes.size())});
  } catch (const EFileError& error) {
    throw EReportFileError(error.what());
  }
}

}  // namespace seismoterra
