// The component's rules that need no server: version comparison, the URL property, SplitURL,
// the version page's META lines and the release date.
#include <gtest/gtest.h>

#include "tests/update/component/QtPrinting.h"
#include "update/WebUpdate.h"

using namespace seismoterra;

namespace {

struct VersionCase {
  const char* current;
  const char* offered;
  TmxVersionFormat format;
  bool newer;
};

class VersionComparison : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionComparison, DecidesNewer) {
  const VersionCase& c = GetParam();
  TmxWebUpdate update;
  update.ProductInfo.Version = QString::fromLatin1(c.current);
  update.ProductInfo.VersionFormat = c.format;
  update.ParseInfo({QStringLiteral("<META NAME=\"mxVersion\" CONTENT=\"%1\">")
                        .arg(QString::fromLatin1(c.offered))});
  int noUpdateEvents = 0;
  update.OnNoUpdateFound = [&] { ++noUpdateEvents; };
  EXPECT_EQ(update.IsNewVersion(), c.newer) << c.current << " vs " << c.offered;
  EXPECT_EQ(noUpdateEvents, c.newer ? 0 : 1);
}

constexpr auto S = TmxVersionFormat::vfStandard;
constexpr auto T = TmxVersionFormat::vfString;
constexpr auto N = TmxVersionFormat::vfNumber;

INSTANTIATE_TEST_SUITE_P(
    Table, VersionComparison,
    ::testing::Values(
        VersionCase{"3.2.5", "3.2.10", S, true},
        VersionCase{"3.2.5", "3.2.5.1", S, false},  // ends with the current's parts
        VersionCase{"3.2.5", "3", S, true},         // "3" stays, 3 > 2
        VersionCase{"3.9.9", "3.10", S, true}, VersionCase{"3.2.5", "3.2.5", S, false},
        VersionCase{"3.2.5", "3.2.4", S, false}, VersionCase{"3.2.5", "3.3.0", S, true},
        VersionCase{"9.9.0", "10.0.0", S, true}, VersionCase{"3.2.5", "x.y", S, false},
        VersionCase{"3.2.5", "3.2.10", T, false},  // "1" sorts before "5"
        VersionCase{"3.2.5", "3.2.6", T, true}, VersionCase{"abc", "abd", T, true},
        VersionCase{"1.5", "1.25", N, false}, VersionCase{"1.5", "1.75", N, true},
        VersionCase{"1.5", "1.7.1", N, false}));

TEST(ProductInfoUrl, PutsHttpInFrontOfOtherTexts) {
  const std::pair<const char*, const char*> cases[] = {
      {"www.example.org/page.html", "http://www.example.org/page.html"},
      {"http://a/b", "http://a/b"},
      {"HTTP://A/B", "HTTP://A/B"},
      {"https://a/b", "https://a/b"},
      {"HtTpS://a", "HtTpS://a"},
      {"ftp://a/b", "http://ftp://a/b"},
      {"", "http://"}};
  for (const auto& [assigned, stored] : cases) {
    TmxProductInfo info;
    info.SetURL(QString::fromLatin1(assigned));
    EXPECT_EQ(info.URL().toStdString(), stored) << assigned;
  }
  EXPECT_EQ(TmxProductInfo().URL(), QStringLiteral("http://"));
  EXPECT_EQ(TmxWebUpdate::Version(), QStringLiteral("1.1"));
}

TEST(SplitUrl, HostAndObject) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"http://www.example.org/updates/p.html", "www.example.org", "/updates/p.html"},
      {"https://h:8080/x", "h:8080", "/x"},
      {"HTTP://h/", "h", "/"},
      {"h", "", "h"}};
  for (const auto& [url, host, object] : cases) {
    QString h, o;
    TmxWebUpdate::SplitURL(QString::fromLatin1(url), h, o);
    EXPECT_EQ(h.toStdString(), host) << url;
    EXPECT_EQ(o.toStdString(), object) << url;
  }
}

TEST(ParseInfo, ReadsMetaLinesAsWritten) {
  TmxWebUpdate update;
  update.ParseInfo({
      QStringLiteral("<meta name=\"mxProduct\" content=\"Seismoterra\">"),  // any case of META
      QStringLiteral("<META NAME=\"mxVersion\" CONTENT=\"3.3.0\">"),
      QStringLiteral("<META NAME=\"mxVersion\" CONTENT=\"3.4.0\">"),  // the last line wins
      QStringLiteral("<META NAME=\"MXDOWNLOAD\" CONTENT=\"http://x/a.zip\">"),  // other case
      QStringLiteral("<META NAME=\"mxAuthor\" CONTENT=\"no closing quote>"),
      QStringLiteral("<META NAME=\"mxEmail\">"),  // no value: nothing stored
      QStringLiteral("<META NAME=\"mxClientSideName\" CONTENT=\"Setup.ZIP\">"),
      QStringLiteral("<META NAME=\"mxRunParameters\" CONTENT=\"--quiet 'a b'\">"),
      QStringLiteral("<META NAME=\"mxVerDate\" CONTENT=\"20240229\">"),
      QStringLiteral("<META NAME=\"mxInplaceUtil\" CONTENT=\"%1\">")
          .arg(QString(300, QLatin1Char('u'))),  // no quote within 255 characters
  });
  const UpdatePageValues& page = update.Page();
  EXPECT_EQ(page.ProductName, QStringLiteral("Seismoterra"));
  EXPECT_EQ(page.Version, QStringLiteral("3.4.0"));
  EXPECT_TRUE(page.Download.isEmpty());
  EXPECT_TRUE(page.Author.isEmpty());
  EXPECT_TRUE(page.Email.isEmpty());
  EXPECT_EQ(page.ClientFileName, QStringLiteral("Setup.ZIP"));
  EXPECT_EQ(page.RunParameters, QStringLiteral("--quiet 'a b'"));
  EXPECT_EQ(page.VerDate, QDate(2024, 2, 29));
  EXPECT_TRUE(page.InplaceUtil.isEmpty());

  // A value of exactly 254 characters still has its quote within reach.
  const QString longValue(254, QLatin1Char('v'));
  update.ParseInfo({QStringLiteral("<META NAME=\"mxAuthor\" CONTENT=\"%1\">").arg(longValue)});
  EXPECT_EQ(update.Page().Author, longValue);
  EXPECT_TRUE(update.Page().ProductName.isEmpty());  // every value cleared first
}

TEST(ReleaseDate, DigitsYearMonthDay) {
  EXPECT_EQ(ReleaseDateOf(QStringLiteral("20231105")), QDate(2023, 11, 5));
  EXPECT_FALSE(ReleaseDateOf(QStringLiteral("20230230")).isValid());
  EXPECT_FALSE(ReleaseDateOf(QStringLiteral("2023-11-05")).isValid());
  EXPECT_FALSE(ReleaseDateOf(QString()).isValid());
}

}  // namespace
