// What the windows take from the machine and that tests must control: today's date, the
// user's folders, the program's folder and the opening of web pages and documents.
#pragma once

#include <QString>

class QUrl;

namespace seismoterra {

class Environment {
 public:
  virtual ~Environment() = default;
  // Today's date and time as days since the day zero of project dates (30 December 1899).
  virtual double Now() const;
  // The user's documents folder; empty when the platform has none.
  virtual QString DocumentsRoot() const;
  // The root of the per-user data folders; empty when the platform has none.
  virtual QString DataRoot() const;
  // The folder of the running program.
  virtual QString ProgramFolder() const;
  // Opens a web page or a local document with the desktop's program for it; false when no
  // program could open it.
  virtual bool OpenUrl(const QUrl& url) const;
};

// The machine's own environment: the system clock, QStandardPaths and QDesktopServices.
const Environment& SystemEnvironment();

}  // namespace seismoterra
