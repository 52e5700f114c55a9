// Renders the equations document (HTML with sub- and superscripts) into a PDF file:
//   make-equations-pdf INPUT.html OUTPUT.pdf
// Runs at build time on Qt's offscreen platform.
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <cstdio>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: make-equations-pdf INPUT.html OUTPUT.pdf\n");
    return 1;
  }
  QFile input(QString::fromLocal8Bit(argv[1]));
  if (!input.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 2;
  }
  QTextDocument document;
  document.setDefaultFont(QFont(QStringLiteral("Liberation Serif"), 11));
  document.setHtml(QString::fromUtf8(input.readAll()));

  QPdfWriter writer(QString::fromLocal8Bit(argv[2]));
  writer.setResolution(300);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                   QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter));
  writer.setTitle(QStringLiteral("Seismoterra 3.0 Equations"));
  writer.setCreator(QStringLiteral("Seismoterraprofilanalyzer"));
  document.print(&writer);
  return QFile::exists(QString::fromLocal8Bit(argv[2])) ? 0 : 2;
}
