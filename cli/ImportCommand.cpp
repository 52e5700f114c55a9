#include "cli/ImportCommand.h"

#include <filesystem>
#include <locale>

#include "engine/api/Api.h"
#include "engine/io/import/Import.h"
#include "engine/io/import/ImportParts.h"
#include "engine/model/LiqData.h"
#include "engine/text/TerminalText.h"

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

void RunImport(const ImportArguments& args, std::ostream& out, std::ostream& err) {
  ImportOptions options;
  // The command line accepts only the table's names.
  options.Format = args.Format.empty() ? ImportFormatOfFileName(args.Input)
                                       : ImportFormatNamed(args.Format).value_or(ImportFormat::Csv);
  options.Boring = args.Boring;
  if (args.Units == "english") options.Units = 0;
  if (args.Units == "si") options.Units = 1;
  // The command line checked that it is a number.
  if (!args.DesignGWT.empty()) options.DesignGWT = ParseReal(args.DesignGWT, '.');
  if (!args.EnergyRatio.empty()) options.EnergyRatio = ParseReal(args.EnergyRatio, '.');
  options.EnergyRatioOption = std::string(kEnergyRatioOption) + " PERCENT";
  options.LocaleDecimal = LocaleDecimal();

  const api::ImportResult imported = api::ImportBoring(args.Input, options);
  api::SaveProject(imported.Imported, args.Output);
  const std::string name = std::filesystem::path(args.Input).filename().string();
  for (const std::string& warning : imported.Report.Warnings)
    err << TerminalSafeText(name) << ": warning: " << TerminalSafeText(warning) << "\n";
  const TLiqData& project = *imported.Imported.Data;
  out << args.Output << ": " << project.Layers.Count() << " layers, "
      << (project.IsSI() ? "SI" : "English") << " units\n";
}

}  // namespace seismoterra::cli
