#include "tests/support/FixedEnvironment.h"

FixedEnvironment::FixedEnvironment(const QString& root, double today)
    : now(today),
      documentsRoot(root.isEmpty() ? QString() : root + QStringLiteral("/Documents")),
      dataRoot(root.isEmpty() ? QString() : root + QStringLiteral("/AppData")),
      programFolder(root) {}
