// Stacking the shown children of a column and fitting the column to them.
#include "platform/ui/column_layout.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/platform/ui/ui_test_support.h"

namespace pb::testing {
namespace {

// A column 300 wide hanging from (540, 1500) by its top edge, with rows of 100, 50 and 80 units.
class ColumnLayoutTest : public UiSceneTest {
 protected:
  ColumnLayoutTest() {
    column.SetFixed({0, 0}, {300, 0}, {540, 1500});
    // With the pivot on the top edge, a change of height moves the bottom edge and leaves y 1500
    // in place.
    column.pivot = {0.5f, 1};
    layout.paddingTop = 10;
    layout.paddingBottom = 20;
    layout.spacing = 5;
    for (const float height : {100.0f, 50.0f, 80.0f}) {
      GameObject& row = AddElement(columnObject, {0, 0, 200, height}, "row");
      row.GetComponent<RectTransform>()->anchoredPosition = {30, 999};  // the column replaces the 999
      rows.push_back(&row);
    }
  }
  // Screen y grows upwards, so the top edge of a row is its yMax.
  float TopOf(int row) const {
    return rows[static_cast<std::size_t>(row)]->GetComponent<RectTransform>()->ScreenRect().yMax();
  }

  // Declared before `column` and `layout`, whose initialisers use it.
  GameObject& columnObject = AddElement({0, 0, 300, 0}, "column");
  RectTransform& column = *columnObject.GetComponent<RectTransform>();
  ColumnLayout& layout = columnObject.AddComponent<ColumnLayout>();
  std::vector<GameObject*> rows;
};

TEST_F(ColumnLayoutTest, StacksRowsFromTheTopAndFitsTheColumnKeepingItsPivotEdge) {
  layout.Arrange();
  EXPECT_FLOAT_EQ(column.sizeDelta.y, 10 + 100 + 5 + 50 + 5 + 80 + 20);
  // The first top is 1500 less the padding of 10. Each next one is lower by the row above it and
  // the spacing: 1490 - 100 - 5 = 1385, then 1385 - 50 - 5 = 1330.
  EXPECT_FLOAT_EQ(TopOf(0), 1490);
  EXPECT_FLOAT_EQ(TopOf(1), 1385);
  EXPECT_FLOAT_EQ(TopOf(2), 1330);
  EXPECT_FLOAT_EQ(column.ScreenRect().yMax(), 1500) << "the top edge, its pivot, stays";
  // The horizontal placement is the row's own.
  EXPECT_FLOAT_EQ(rows[0]->GetComponent<RectTransform>()->ScreenRect().xMin(), 390 + 30);
}

TEST_F(ColumnLayoutTest, AHiddenRowLeavesNoGapAndTheColumnShrinks) {
  rows[1]->SetActive(false);
  Frame();  // the column arranges itself every frame
  // The last row moves up into the hidden row's place, and one spacing goes away together with the
  // row.
  EXPECT_FLOAT_EQ(TopOf(2), 1385);
  EXPECT_FLOAT_EQ(column.sizeDelta.y, 10 + 100 + 5 + 80 + 20);
  rows[0]->SetActive(false);
  rows[2]->SetActive(false);
  Frame();
  EXPECT_FLOAT_EQ(column.sizeDelta.y, 30) << "only the padding is left";
}

// The inner column starts at height 0 and fits itself to 40 + 60 = 100. Were the outer column
// stacked first, it would count the old 0.
TEST_F(ColumnLayoutTest, ANestedColumnIsArrangedFirstSoItsNewHeightIsStackedAtOnce) {
  GameObject& inner = AddElement(columnObject, {0, 0, 200, 0}, "inner");
  inner.AddComponent<ColumnLayout>();
  AddElement(inner, {0, 0, 200, 40}, "innerRow");
  AddElement(inner, {0, 0, 200, 60}, "innerRow");
  layout.Arrange();
  EXPECT_FLOAT_EQ(inner.GetComponent<RectTransform>()->sizeDelta.y, 100);
  EXPECT_FLOAT_EQ(column.sizeDelta.y, 10 + 100 + 5 + 50 + 5 + 80 + 5 + 100 + 20);
}

TEST_F(ColumnLayoutTest, WithoutFittingTheColumnKeepsItsHeight) {
  layout.fitHeight = false;
  column.sizeDelta.y = 1000;
  layout.Arrange();
  EXPECT_FLOAT_EQ(column.sizeDelta.y, 1000);
  // The stacking still starts at the top edge, 1500 - 10, whatever height the column keeps.
  EXPECT_FLOAT_EQ(TopOf(0), 1490);
}

}  // namespace
}  // namespace pb::testing
