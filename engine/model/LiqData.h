// The project: header, site parameters, soil layers and result rows.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/model/LiqTypes.h"
#include "engine/results/ComparisonResults.h"
#include "engine/support/LogoPicture.h"

namespace seismoterra {

class TLiqData;
class TLayerList;
class ByteReader;
class ByteWriter;

class TLayer {
 public:
  explicit TLayer(TLiqData* project);

  TLayerList* OwnerList = nullptr;
  TLiqData* Project = nullptr;
  TMaterialType MaterialType = lpmtNone;
  TUSCS SoilClass = lpusNone;
  TConsistency Consistency = lpconNone;
  long double BottomDepth = 0;
  long double NField = 0;
  long double FinesContent = 0;
  long double EnergyRatio = 0;
  TFlags LayerFlag = flNone;
  TColor FillColor = 0;
  std::uint8_t FillStyle = 0;  // a TBrushStyle ordinal

  // Bit k stands for the member of ordinal k; bit 0 (None) is always set.
  std::uint32_t AllowedUSCS() const;
  std::uint16_t AllowedConsistency() const;

  // The layer's band in the profile drawing; every band has the same height.
  long double DiagramTop() const;
  long double DiagramBottom() const;
  long double DiagramHeight() const;
  long double DiagramMiddle() const;

  void SaveToStream(ByteWriter& out) const;
  // Reads one 49-byte record; files older than 3.2 have their soil classes from 14 upwards shifted.
  void LoadFromStream(ByteReader& in, long double formatVersion);
};

// The owning, ordered list of layers, top to bottom.
class TLayerList {
 public:
  explicit TLayerList(TLiqData* project) : Project(project) {}
  TLayerList(const TLayerList&) = delete;
  TLayerList& operator=(const TLayerList&) = delete;

  TLiqData* Project;

  int Count() const { return static_cast<int>(m_layers.size()); }
  void Clear() { m_layers.clear(); }
  void Delete(int index);
  void Move(int from, int to);
  int IndexOf(const TLayer* layer) const;
  // Raises std::out_of_range for an index outside 0 .. Count() - 1.
  TLayer* GetLayer(int index) const;
  TLayer* operator[](int index) const { return GetLayer(index); }
  // Appends a zeroed layer with the default fill of its position.
  TLayer* AppendLayer();
  // Replaces the layers with copies of other's, every input kept (another boring of the site, a
  // duplicated boring).
  void CopyFrom(const TLayerList& other);

  void SaveToStream(ByteWriter& out) const;
  void LoadFromStream(ByteReader& in, long double formatVersion);

 private:
  friend class TLiqData;
  std::vector<std::unique_ptr<TLayer>> m_layers;
};

// One boring of a site: its soil layers and, once calculated, their result rows, totals, the
// comparison relationships' rows and the severity indices. The site's parameters (the project's
// header, earthquake, groundwater, unit weights and drilling) are the project's; a project holds
// one boring, which its file stores.
class TBoring {
 public:
  explicit TBoring(TLiqData* project) : Layers(project) {}
  TBoring(const TBoring&) = delete;
  TBoring& operator=(const TBoring&) = delete;

  TLayerList Layers;
  std::array<TLayerResult, kResultRows> Results{};
  long double TotalLateralDisp = 0;
  long double TotalWetSettlement = 0;
  long double TotalDrySettlement = 0;
  long double TotalDynSettlement = 0;
  // Beside the boring's own results, never stored: each comparison relationship's rows and the
  // severity indices.
  std::vector<TComparisonResults> Comparisons;
  TSeverityIndices Indices;
  // Per result row: the dry densification strain was held to its bound.
  std::array<bool, kResultRows> DryStrainHeld{};

  long double TotalDepth() const;
};

class TLiqData {
 public:
  TLiqData();
  TLiqData(const TLiqData&) = delete;
  TLiqData& operator=(const TLiqData&) = delete;

  std::string Organization;  // UTF-8 in memory
  std::optional<JpegPicture> Logo;
  std::string ProjectName;
  std::string JobNumber;
  std::string AnalysisBy;
  double ProjectDate = 0;  // days since 30 December 1899
  std::uint8_t Units = 0;  // 0 English, anything else SI
  long double PGA = 0;
  long double Magnitude = 0;
  long double DesignGWT = 0;
  long double SiteGWT = 0;
  long double UnitWeightAbove = 0;
  long double UnitWeightBelow = 0;
  long double BoreholeDiameter = 0;
  long double RodStickUp = 0;
  long double ReservedValue = 0;
  bool LinerCorrection = false;
  bool SlopingGround = false;
  // The project's boring; the members below name its parts, as the project file and every view
  // of one boring know them.
  TBoring Boring;
  TLayerList& Layers = Boring.Layers;
  std::array<TLayerResult, kResultRows>& Results = Boring.Results;
  long double& TotalLateralDisp = Boring.TotalLateralDisp;
  long double& TotalWetSettlement = Boring.TotalWetSettlement;
  long double& TotalDrySettlement = Boring.TotalDrySettlement;
  long double& TotalDynSettlement = Boring.TotalDynSettlement;
  std::vector<TComparisonResults>& Comparisons = Boring.Comparisons;
  TSeverityIndices& Indices = Boring.Indices;
  std::array<bool, kResultRows>& DryStrainHeld = Boring.DryStrainHeld;

  // The live limits of the current unit system.
  InputLimitTable InputLimits = EnglishInputLimits;

  // A new project dated now (days since 30 December 1899, the time of day cut off); without
  // a date, the system clock's.
  void Reset();
  void Reset(double now);
  void SetUnits(std::uint8_t units);
  // Makes the project an SI one whose site parameters are those of a new project in SI: the
  // English defaults that Reset gives, converted (ft → m, in → mm, pcf → kN/m³) and rounded to
  // the decimals of each input field, as the field would hold them. Texts, flags and layers
  // stay as they are.
  void SetSIDefaults();
  bool IsSI() const { return Units != 0; }
  long double TotalDepth() const;

  // Replaces the logo with the named JPEG file; on failure the logo is unchanged.
  void LoadLogoFromFile(const std::string& fileName);
  // Replaces the logo with the given picture, or removes it.
  void SetLogo(const JpegPicture* picture);
  // Replaces the logo with pixels encoded as JPEG.
  void SetLogo(const RgbImage& image);

  // Fills the boring's result rows and totals (CalculateBoring); raises ECalculationError on
  // undefined arithmetic.
  void Calculate();

  // Reads a whole file into a fresh project and takes it over only when all of it was read.
  // Raises EFileFormatError ("Wrong file format") or EFileError (the platform's message).
  void LoadFromFile(const std::string& fileName);
  // Writes atomically through a temporary file in the target's folder.
  void SaveToFile(const std::string& fileName) const;

  // Moves every input (header, logo, parameters, layers) of other into this project.
  // Results and totals stay as they are.
  void TakeInputsFrom(TLiqData& other);
};

// Calculates a boring of the project's site: its result rows, totals, comparison rows and
// severity indices from its layers and the project's site parameters. Raises ECalculationError
// on undefined arithmetic, leaving the rows as far as they got.
void CalculateBoring(const TLiqData& site, TBoring& boring);

// The version of the file most recently opened on the calling thread (set even when the file is
// refused).
long double LoadedFormatVersion();

// The system clock's local date and time as days since 30 December 1899.
double CurrentDateTime();

}  // namespace seismoterra
