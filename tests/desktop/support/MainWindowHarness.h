// A main window for tests: scripted prompts, its folders in a temporary directory, and the
// views, report, About box, update check and web pages recorded instead of opened.
#pragma once

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

#include "desktop/LiqMain.h"
#include "tests/support/FixedEnvironment.h"
#include "tests/support/ScriptedPrompts.h"

class QComboBox;
class QLineEdit;

class TestMainWindow : public seismoterra::TfrmLiqMain {
 public:
  TestMainWindow(ScriptedPrompts& prompts, const FixedEnvironment& environment);

  QList<int> tablesOpened;
  QList<int> graphsOpened;
  int reportsPrinted = 0;
  int aboutBoxesShown = 0;
  QList<bool> updateChecks;  // automatic?
  QList<QString> updatePages;

 protected:
  void OpenTable(int columnSet) override { tablesOpened.append(columnSet); }
  void OpenGraphs(int kind) override { graphsOpened.append(kind); }
  void PrintReport() override { ++reportsPrinted; }
  void StartUpdateCheck(bool automatic, const QString& versionPage) override {
    updateChecks.append(automatic);
    updatePages.append(versionPage);
  }
  void ShowAbout() override { ++aboutBoxesShown; }
};

class WindowHarness {
 public:
  // Points the documents, data and program folders into a fresh temporary directory, fixes
  // today at 15 December 2026, and creates the window (not shown yet).
  WindowHarness();
  ~WindowHarness();

  // Shows the window and waits until it is active, so that focus moves as for a person.
  bool Show();
  // A path inside the temporary directory.
  QString Path(const QString& name) const;
  // Whether every scripted answer was used.
  bool AllAnswered() const { return prompts.AllAnswered(); }

  QTemporaryDir temp;
  ScriptedPrompts prompts;
  FixedEnvironment environment;  // records the pages and documents opened
  std::unique_ptr<TestMainWindow> window;
};

// Replaces a field's text by typing, then leaves the field with Tab. An empty text clears it.
void TypeInto(QLineEdit* edit, const QString& text);
// Picks the item with this text as a person would (selection, then the activation).
void Pick(QComboBox* list, const QString& text);
// The display texts of a pick list.
QStringList Items(const QComboBox* list);
