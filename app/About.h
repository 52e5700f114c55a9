// The About box: program name, running version and a link to the maker's web site.
#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class QUrl;

namespace seismoterra {

class Environment;

class TfrmAbout : public QDialog {
  Q_OBJECT
 public:
  // The link opens the page through the environment (the system's without one).
  explicit TfrmAbout(QWidget* parent = nullptr, const Environment* environment = nullptr);

  QLabel* TitleLabel = nullptr;    // "Seismoterraprofilanalyzer"
  QLabel* VersionLabel = nullptr;  // "Version " + GetAppVersion()
  QLabel* LinkLabel = nullptr;     // the maker's notice; a click opens the home page
  QFrame* Separator = nullptr;
  QPushButton* OKButton = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  const Environment* m_environment;
};

// Creates the dialog, shows it modally and destroys it when it closes.
void ShowAboutBox(QWidget* parent, const Environment* environment = nullptr);

}  // namespace seismoterra
