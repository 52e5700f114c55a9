// Sets the default locale for one test and restores the previous one.
#pragma once

#include <QLocale>
#include <QString>

class LocaleScope {
 public:
  explicit LocaleScope(const QString& name) : m_saved(QLocale()) {
    QLocale::setDefault(QLocale(name));
  }
  ~LocaleScope() { QLocale::setDefault(m_saved); }

 private:
  QLocale m_saved;
};
