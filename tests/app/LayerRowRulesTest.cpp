// The rules that turn the layer rows into layers, without widgets: pushed-down bottoms,
// energy ratios that follow the first row, limits and the forced "Unsaturated" flag.
#include <QtTest>
#include <vector>

#include "LayerRowRules.h"
#include "LiqData.h"

using namespace seismoterra;

Q_DECLARE_METATYPE(std::vector<double>)

namespace {

// A profile of layers with these bottoms and energy ratios, design water table at 2, and the
// rows showing exactly what the layers hold.
std::vector<RowEntry> MakeProfile(TLiqData& project, const std::vector<double>& bottoms,
                                  const std::vector<double>& energies) {
  project.DesignGWT = 2;
  project.Layers.Clear();
  std::vector<RowEntry> rows;
  for (std::size_t i = 0; i < bottoms.size(); ++i) {
    TLayer* layer = project.Layers.AppendLayer();
    layer->BottomDepth = bottoms[i];
    layer->EnergyRatio = energies[i];
    layer->NField = 10;
    RowEntry row;
    row.Bottom = bottoms[i];
    row.Energy = energies[i];
    row.NField = 10;
    rows.push_back(row);
  }
  return rows;
}

std::vector<double> Values(const TLiqData& project, long double TLayer::*field) {
  std::vector<double> values;
  for (int i = 0; i < project.Layers.Count(); ++i) {
    values.push_back(static_cast<double>(project.Layers.GetLayer(i)->*field));
  }
  return values;
}

}  // namespace

class LayerRowRulesTest : public QObject {
  Q_OBJECT

 private slots:
  // A row's new bottom pushes every later layer that would lie above it down to it.
  void bottomsPushedDown_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<double>("typed");
    QTest::addColumn<std::vector<double>>("bottoms");
    QTest::newRow("first row deeper than the second")
        << 0 << 12.0 << std::vector<double>{12, 12, 15};
    QTest::newRow("first row deeper than all") << 0 << 17.0 << std::vector<double>{17, 17, 17};
    QTest::newRow("middle row") << 1 << 20.0 << std::vector<double>{5, 20, 20};
    QTest::newRow("shallower stays") << 1 << 7.0 << std::vector<double>{5, 7, 15};
    QTest::newRow("a pushed bottom reads back as shown")
        << 0 << 12.345 << std::vector<double>{12.345, 12.35, 15};
  }
  void bottomsPushedDown() {
    QFETCH(int, row);
    QFETCH(double, typed);
    QFETCH(std::vector<double>, bottoms);
    TLiqData project;
    std::vector<RowEntry> rows = MakeProfile(project, {5, 10, 15}, {60, 60, 60});
    rows[static_cast<std::size_t>(row)].Bottom = typed;
    ForcedFlags forced;
    StoreRows(project, rows, forced);
    QCOMPARE(Values(project, &TLayer::BottomDepth), bottoms);
  }

  // Rows holding the first layer's old ratio follow its change; a row left at 0 takes it.
  void energyRatiosFollowTheFirstRow_data() {
    QTest::addColumn<std::vector<double>>("typed");
    QTest::addColumn<std::vector<double>>("stored");
    QTest::newRow("first row changed")
        << std::vector<double>{70, 60, 65} << std::vector<double>{70, 70, 65};
    QTest::newRow("a row set to 0")
        << std::vector<double>{60, 60, 0} << std::vector<double>{60, 60, 60};
    QTest::newRow("an emptied row")
        << std::vector<double>{70, 0, 65} << std::vector<double>{70, 70, 65};
    QTest::newRow("held to the limits")
        << std::vector<double>{95, 60, 30} << std::vector<double>{90, 90, 50};
  }
  void energyRatiosFollowTheFirstRow() {
    QFETCH(std::vector<double>, typed);
    QFETCH(std::vector<double>, stored);
    TLiqData project;
    std::vector<RowEntry> rows = MakeProfile(project, {5, 10, 15}, {60, 60, 65});
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].Energy = typed[i];
    ForcedFlags forced;
    StoreRows(project, rows, forced);
    QCOMPARE(Values(project, &TLayer::EnergyRatio), stored);
  }

  // "Unsaturated" is forced at or above the water table and given back below it, unless the
  // row showed it already.
  void flags() {
    TLiqData project;
    std::vector<RowEntry> rows = MakeProfile(project, {0, 0}, {60, 60});
    rows[1].ShownFlag = flClay;
    ForcedFlags forced;
    StoreRows(project, rows, forced);
    QCOMPARE(project.Layers.GetLayer(0)->LayerFlag, flUnsaturated);
    QCOMPARE(project.Layers.GetLayer(1)->LayerFlag, flUnsaturated);
    QCOMPARE(forced.size(), std::size_t(2));

    rows[0].ShownFlag = rows[1].ShownFlag = flUnsaturated;  // what the lists now show
    rows[1].Bottom = 8;
    StoreRows(project, rows, forced);
    QCOMPARE(project.Layers.GetLayer(0)->LayerFlag, flUnsaturated);
    QCOMPARE(project.Layers.GetLayer(1)->LayerFlag, flNone);
    QCOMPARE(forced.count(project.Layers.GetLayer(1)), std::size_t(0));

    // Chosen above the water table, it stays below it.
    forced.clear();
    rows[0].Bottom = 6;
    StoreRows(project, rows, forced);
    QCOMPARE(project.Layers.GetLayer(0)->LayerFlag, flUnsaturated);
  }

  // Blow counts and fines content are held to their limits; an empty field stays 0.
  void limits() {
    TLiqData project;
    std::vector<RowEntry> rows = MakeProfile(project, {5, 10}, {60, 60});
    rows[0].NField = 80;
    rows[0].Fines = 120;
    rows[1].NField = 0;
    ForcedFlags forced;
    StoreRows(project, rows, forced);
    QCOMPARE(Values(project, &TLayer::NField), (std::vector<double>{50, 0}));
    QCOMPARE(static_cast<double>(project.Layers.GetLayer(0)->FinesContent), 100.0);
  }
};

QTEST_MAIN(LayerRowRulesTest)
#include "LayerRowRulesTest.moc"
