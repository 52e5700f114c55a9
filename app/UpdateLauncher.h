// Opens the update window for the main window with what the program knows: its version, its
// data folder, the maker's web site and the publisher's key.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace seismoterra {

class UserPrompts;

// Runs the check modally; confirmStart is asked just before a verified update is started.
// True when the update was started and the program should end.
bool RunUpdateCheckWindow(QWidget* parent, UserPrompts& prompts, bool automatic,
                          const QString& versionPage, std::function<bool()> confirmStart);

}  // namespace seismoterra
