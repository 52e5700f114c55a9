// The project model: defaults, unit system, layer list and logo.
#include "engine/model/LiqData.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <stdexcept>
#include <string>

#include "engine/model/UnitConversions.h"
#include "engine/rules/DisplayRules.h"

namespace seismoterra {
namespace {

// Days between 30 December 1899 and 1 January 1970.
constexpr double kUnixEpochInDays = 25569.0;

double SystemDateTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // Local wall-clock time expressed as days since the Unix epoch, then shifted.
  const double localSeconds = static_cast<double>(now) + static_cast<double>(local.tm_gmtoff);
  return kUnixEpochInDays + localSeconds / 86400.0;
}

// The site parameters of a new project, in English units.
struct SiteDefaults {
  long double PGA, Magnitude;
  long double DesignGWT, SiteGWT;                // ft
  long double UnitWeightAbove, UnitWeightBelow;  // pcf
  long double BoreholeDiameter;                  // in
  long double RodStickUp;                        // ft
};
constexpr SiteDefaults kEnglishDefaults{0.99L, 6.9L, 5.91L, 16.4L, 121, 127.3L, 4, 4.9L};

constexpr TColor kDefaultFillColors[3] = {0xFFFFFF, 0xC0C0C0, 0x53537C};
constexpr TBrushStyle kDefaultFillStyles[6] = {bsClear,     bsFDiagonal, bsBDiagonal,
                                               bsDiagCross, bsVertical,  bsHorizontal};

}  // namespace

double CurrentDateTime() {
  return SystemDateTime();
}

// ---------------------------------------------------------------- TLayer

TLayer::TLayer(TLiqData* project) : Project(project) {}

// ---------------------------------------------------------------- TLayerList

void TLayerList::Delete(int index) {
  GetLayer(index);  // raises for a bad index
  m_layers.erase(m_layers.begin() + index);
}

void TLayerList::Move(int from, int to) {
  GetLayer(from);
  GetLayer(to);
  if (from == to) return;
  std::unique_ptr<TLayer> layer = std::move(m_layers[from]);
  m_layers.erase(m_layers.begin() + from);
  m_layers.insert(m_layers.begin() + to, std::move(layer));
}

int TLayerList::IndexOf(const TLayer* layer) const {
  for (int i = 0; i < Count(); ++i) {
    if (m_layers[i].get() == layer) return i;
  }
  return -1;
}

TLayer* TLayerList::GetLayer(int index) const {
  if (index < 0 || index >= Count()) {
    throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
  }
  return m_layers[index].get();
}

TLayer* TLayerList::AppendLayer() {
  auto layer = std::make_unique<TLayer>(Project);
  layer->OwnerList = this;
  const int position = Count();  // 0-based position of the new layer
  layer->FillColor = kDefaultFillColors[position % 3];
  layer->FillStyle = kDefaultFillStyles[(position / 3) % 6];
  m_layers.push_back(std::move(layer));
  return m_layers.back().get();
}

void TLayerList::CopyFrom(const TLayerList& other) {
  if (&other == this) return;
  m_layers.clear();
  for (const auto& layer : other.m_layers) {
    auto copy = std::make_unique<TLayer>(*layer);
    copy->OwnerList = this;
    copy->Project = Project;
    m_layers.push_back(std::move(copy));
  }
}

// ---------------------------------------------------------------- TLiqData

TLiqData::TLiqData() : Boring(this) {
  Reset();
}

void TLiqData::Reset() {
  Reset(CurrentDateTime());
}

void TLiqData::Reset(double now) {
  Organization.clear();
  Logo.reset();
  ProjectName.clear();
  JobNumber.clear();
  AnalysisBy.clear();
  ProjectDate = std::floor(now);
  SetUnits(0);
  PGA = kEnglishDefaults.PGA;
  Magnitude = kEnglishDefaults.Magnitude;
  DesignGWT = kEnglishDefaults.DesignGWT;
  SiteGWT = kEnglishDefaults.SiteGWT;
  UnitWeightAbove = kEnglishDefaults.UnitWeightAbove;
  UnitWeightBelow = kEnglishDefaults.UnitWeightBelow;
  BoreholeDiameter = kEnglishDefaults.BoreholeDiameter;
  RodStickUp = kEnglishDefaults.RodStickUp;
  ReservedValue = 10;
  LinerCorrection = true;
  SlopingGround = true;
  Layers.Clear();
  Layers.AppendLayer();
  Layers.AppendLayer();
}

void TLiqData::SetUnits(std::uint8_t units) {
  Units = units;
  InputLimits = units == 0 ? EnglishInputLimits : SIInputLimits;
}

void TLiqData::SetSIDefaults() {
  SetUnits(1);
  const auto converted = [this](InputTag tag, long double english, long double factor) {
    return AsShown(english * factor, DecimalsOf(*this, tag));
  };
  const SiteDefaults& d = kEnglishDefaults;
  PGA = d.PGA;
  Magnitude = d.Magnitude;
  DesignGWT = converted(InputTag::DesignGWT, d.DesignGWT, kMetresPerFoot);
  SiteGWT = converted(InputTag::SiteGWT, d.SiteGWT, kMetresPerFoot);
  UnitWeightAbove = converted(InputTag::UnitWeightAbove, d.UnitWeightAbove, kKnPerM3PerPcf);
  UnitWeightBelow = converted(InputTag::UnitWeightBelow, d.UnitWeightBelow, kKnPerM3PerPcf);
  BoreholeDiameter = converted(InputTag::BoreholeDiameter, d.BoreholeDiameter, kMillimetresPerInch);
  RodStickUp = converted(InputTag::RodStickUp, d.RodStickUp, kMetresPerFoot);
}

long double TBoring::TotalDepth() const {
  return Layers.Count() == 0 ? 0 : Layers.GetLayer(Layers.Count() - 1)->BottomDepth;
}

long double TLiqData::TotalDepth() const {
  return Boring.TotalDepth();
}

void TLiqData::LoadLogoFromFile(const std::string& fileName) {
  Logo = JpegPicture::FromFile(fileName);
}

void TLiqData::SetLogo(const JpegPicture* picture) {
  if (picture == nullptr) {
    Logo.reset();
  } else {
    Logo = *picture;
  }
}

void TLiqData::SetLogo(const RgbImage& image) {
  Logo = JpegPicture::FromRgb(image);
}

void TLiqData::TakeInputsFrom(TLiqData& other) {
  Organization = std::move(other.Organization);
  Logo = std::move(other.Logo);
  ProjectName = std::move(other.ProjectName);
  JobNumber = std::move(other.JobNumber);
  AnalysisBy = std::move(other.AnalysisBy);
  ProjectDate = other.ProjectDate;
  SetUnits(other.Units);
  PGA = other.PGA;
  Magnitude = other.Magnitude;
  DesignGWT = other.DesignGWT;
  SiteGWT = other.SiteGWT;
  UnitWeightAbove = other.UnitWeightAbove;
  UnitWeightBelow = other.UnitWeightBelow;
  BoreholeDiameter = other.BoreholeDiameter;
  RodStickUp = other.RodStickUp;
  ReservedValue = other.ReservedValue;
  LinerCorrection = other.LinerCorrection;
  SlopingGround = other.SlopingGround;

  Layers.m_layers = std::move(other.Layers.m_layers);
  other.Layers.m_layers.clear();
  for (auto& layer : Layers.m_layers) {
    layer->OwnerList = &Layers;
    layer->Project = this;
  }
}

}  // namespace seismoterra
