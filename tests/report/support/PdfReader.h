// Reads a PDF back with poppler-utils: the text of every page (pdftotext -layout), the page
// count and size (pdfinfo) and the pictures (pdfimages -list).
#pragma once

#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

struct PdfPicture {
  int Page = 0;
  QSize Pixels;
};

// The text of each page, in order (empty on failure).
QStringList PdfPageTexts(const QString& fileName);
int PdfPageCount(const QString& fileName);
// The first page's size in points.
QSizeF PdfPageSize(const QString& fileName);
std::vector<PdfPicture> PdfPictures(const QString& fileName);
// The 1-based pages whose text contains text.
QList<int> PagesContaining(const QStringList& pages, const QString& text);
