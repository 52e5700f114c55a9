#include "ImportCommand.h"

#include <locale>

#include "Import.h"
#include "LiqData.h"

namespace seismoterra::cli {
namespace {

// The decimal separator of the user's locale, which spreadsheets write beside ".".
char LocaleDecimal() {
  try {
    return std::use_facet<std::numpunct<char>>(std::locale("")).decimal_point();
  } catch (const std::runtime_error&) {
    return '.';  // an unknown locale in the environment
  }
}

}  // namespace

void RunImport(const ImportArguments& args, std::ostream& out) {
  ImportOptions options;
  if (args.Format.empty())
    options.Format = ImportFormatOfFileName(args.Input);
  else if (args.Format == "ags")
    options.Format = ImportFormat::Ags;
  else if (args.Format == "json")
    options.Format = ImportFormat::Json;
  else
    options.Format = ImportFormat::Csv;
  options.Boring = args.Boring;
  if (args.Units == "english") options.Units = 0;
  if (args.Units == "si") options.Units = 1;
  options.LocaleDecimal = LocaleDecimal();

  TLiqData project;
  ImportProjectFile(project, args.Input, options);
  project.SaveToFile(args.Output);
  out << args.Output << ": " << project.Layers.Count() << " layers, "
      << (project.IsSI() ? "SI" : "English") << " units\n";
}

}  // namespace seismoterra::cli
