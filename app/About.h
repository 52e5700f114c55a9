// The About box: program name, running version and a link to the maker's web site.
#pragma once

#include <QDialog>
#include <functional>

class QFrame;
class QLabel;
class QPushButton;
class QUrl;

namespace seismoterra {

class TfrmAbout : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmAbout(QWidget* parent = nullptr);

  QLabel* TitleLabel = nullptr;    // "Seismoterraprofilanalyzer"
  QLabel* VersionLabel = nullptr;  // "Version " + GetAppVersion()
  QLabel* LinkLabel = nullptr;     // the maker's notice; a click opens the home page
  QFrame* Separator = nullptr;
  QPushButton* OKButton = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

// Creates the dialog, shows it modally and destroys it when it closes.
void ShowAboutBox(QWidget* parent);

// Opens web pages for the About box; tests replace it so that no browser starts.
// An empty function restores QDesktopServices::openUrl.
using UrlOpener = std::function<void(const QUrl&)>;
void SetUrlOpenerForTesting(UrlOpener opener);

}  // namespace seismoterra
