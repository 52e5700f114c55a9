// The main window's captions, which the report prints as they stand: the window labels its
// controls with them, the report takes them from the window's controls, or from here when it is
// made from a project file (ProjectReportTexts), and the notices of the project's rules name the
// fields they changed by them (RuleNotices).
#pragma once

namespace seismoterra::caption {

inline constexpr const char* Organization = "Organization";
inline constexpr const char* ProjectName = "Project Name";
inline constexpr const char* AnalysisBy = "Analysis by";
inline constexpr const char* JobNumber = "Job #";
inline constexpr const char* Date = "Date";
inline constexpr const char* InputHeading = "  Input Parameters";
inline constexpr const char* Units = "Units";
inline constexpr const char* UnitsEnglish = "English";
inline constexpr const char* UnitsSI = "SI";
inline constexpr const char* PGA = "Peak Ground Acceleration";
inline constexpr const char* Magnitude = "Earthquake Magnitude";
inline constexpr const char* TotalDepth = "Bottom Depth";
inline constexpr const char* DesignGWT = "Design GWT (Historical)";
inline constexpr const char* SiteGWT = "Site GWT";
inline constexpr const char* UnitWeight = "Average Soil Unit Weight";
inline constexpr const char* UnitWeightAbove = "         above GWT";
inline constexpr const char* UnitWeightBelow = "         below GWT";
inline constexpr const char* BoreholeDiameter = "Bore Hole Diameter ";
inline constexpr const char* RodStickUp = "Rod Length Height Stick up";
inline constexpr const char* LinerCorrection = "Correction for Sample Liners";
inline constexpr const char* SlopingGround = "Sloping Ground";
inline constexpr const char* GeotechnicalHeading = "  Geotechnical Properties";
inline constexpr const char* RowNumber = "#";
inline constexpr const char* MaterialType = "Material Type";
inline constexpr const char* SoilClass = "USCS";
inline constexpr const char* Consistency = "Consistency";
inline constexpr const char* Flags = "Flags";
inline constexpr const char* BlowCount = "SPT field";
inline constexpr const char* ResultsHeading = "  Results";
inline constexpr const char* Settlement = "Settlement";
inline constexpr const char* LateralDisplacement = "Lateral Displacement";
inline constexpr const char* AccelerationUnit = "g";
inline constexpr const char* MagnitudeUnit = "MW";

}  // namespace seismoterra::caption
