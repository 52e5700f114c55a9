// The About box: program name, running version and a link to the maker's web site.
#pragma once

#include <QDialog>
#include <memory>

class QFrame;
class QLabel;
class QPushButton;
class QUrl;

namespace seismoterra {

class Environment;
class UserPrompts;

class TfrmAbout : public QDialog {
  Q_OBJECT
 public:
  // The link opens the page through the environment (the system's without one); when nothing
  // could open it, prompts (message boxes over this box without one) say so.
  explicit TfrmAbout(QWidget* parent = nullptr, const Environment* environment = nullptr,
                     UserPrompts* prompts = nullptr);
  ~TfrmAbout() override;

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
  std::unique_ptr<UserPrompts> m_ownPrompts;
  UserPrompts* m_prompts;
};

// Creates the dialog, shows it modally and destroys it when it closes.
void ShowAboutBox(QWidget* parent, const Environment* environment = nullptr,
                  UserPrompts* prompts = nullptr);

}  // namespace seismoterra
