// Shared helpers of the application: version, folders, number fields and pick lists.
#pragma once

#include <QString>

#include "qtcommon/ApplicationTitle.h"
#include "qtcommon/NumberText.h"

class QComboBox;
class QLineEdit;

namespace seismoterra {

class Environment;
class TLayer;
class TLiqData;

// Registers the program's built-in resources (splash picture, icon); the application library
// is static, so they must be pulled in by a call. Safe to call more than once.
void InitAppResources();

struct FileVersion {
  quint16 Major = 0, Minor = 0, Release = 0, Build = 0;
};

// Reads the version record embedded in an executable file; raises std::runtime_error
// "Can't get file version information for <file>" when the file holds none.
FileVersion GetFileVersion(const QString& fileName);
// The running program's version as "major.minor.release".
QString GetAppVersion();

// Folders end with "/" when not empty; their roots come from the environment.
QString GetDocumentsFolder(const Environment& environment);
// The per-user data folder of the product, created on demand; empty when there is none.
QString GetUserDataFolder(const Environment& environment);
extern const char* const kProductFolderName;  // "Seismoterraprofilanalyzer/"

// Number fields: the field's "tag" property (1..15) selects its entry of the live input
// limits of the project (EditValueText, NumberText.h); reading one back applies the project's
// rules (ReadFieldNumber, ProjectRules.h).
void SetEditValue(const TLiqData& project, QLineEdit* field, long double value);
long double GetEditValue(const TLiqData& project, QLineEdit* field, double lowerBound = 0,
                         double upperBound = 0);

// Pick lists of a layer row; items carry their enumeration ordinal as item data. They fill
// and select with the list's signals blocked; the caller then runs its own change handler.
void FillMaterialTypes(QComboBox* list, const TLayer& layer);
void FillUSCS(QComboBox* list, const TLayer& layer);
void FillConsistency(QComboBox* list, const TLayer& layer);

}  // namespace seismoterra
