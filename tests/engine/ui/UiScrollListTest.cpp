#include "engine/ui/ScrollList.h"
#include "engine/ui/UiTestWorld.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A 300 x 200 viewport at (100, 100) on a pixel canvas, three columns of 80 x 50 cells 10 apart.
class UiScrollList : public UiTestWorld {
protected:
    void SetUp() override {
        Screen(1000, 1000);
        auto* canvas = PixelCanvas();
        auto* view = Box("List", canvas, {100, 100, 300, 200});
        view->AddComponent<Image>();
        list = view->AddComponent<ScrollList>();
        list->cellSize = {80, 50};
        list->spacing = {10, 10};
        list->columns = 3;
        content = Make("Content", view);
        list->content = &RectTransform::Of(*content);
        for (int i = 0; i < 10; ++i) ButtonBox("Cell" + std::to_string(i), content, {0, 0, 1, 1});
    }
    ScrollList* list = nullptr;
    SceneObject* content = nullptr;
};

}  // namespace

TEST_F(UiScrollList, CellsFillRowsFromTheUpperLeftCorner) {
    struct Case {
        int cell;
        Rect rect;
    };
    // The viewport's top is at y 300; rows step 60 down, columns 90 across.
    const Case cases[] = {
        {0, {100, 250, 80, 50}}, {1, {190, 250, 80, 50}}, {2, {280, 250, 80, 50}},
        {3, {100, 190, 80, 50}}, {8, {280, 130, 80, 50}}, {9, {100, 70, 80, 50}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(RectAt("Canvas/List/Content/Cell" + std::to_string(c.cell)), c.rect);
    }
    EXPECT_EQ(list->ContentSize(), (Vector2{260, 230}));   // 4 rows: 4 x 50 + 3 x 10
    EXPECT_EQ(list->MaxOffset(), (Vector2{0, 30}));

    // A hidden cell leaves no gap; a cell's own pivot is kept.
    SceneNow().Find("Canvas/List/Content/Cell1")->SetActive(false);
    At<RectTransform>("Canvas/List/Content/Cell2")->pivot = {0.5f, 0.5f};
    EXPECT_EQ(RectAt("Canvas/List/Content/Cell2"), (Rect{190, 250, 80, 50}));
    EXPECT_EQ(RectAt("Canvas/List/Content/Cell9"), (Rect{280, 130, 80, 50}));   // ninth cell: third row, third column
}

TEST_F(UiScrollList, DraggingMovesTheContentWithinItsRangeAndCancelsTheClick) {
    list->columns = 1;   // ten rows: 590 tall in a 200 tall viewport
    Ui().Layout();
    EXPECT_EQ(list->MaxOffset(), (Vector2{0, 390}));
    Press(150, 280);     // on Cell0
    DragTo(150, 285);    // under the threshold: nothing moves yet
    EXPECT_EQ(list->Offset(), (Vector2{0, 0}));
    DragTo(150, 380);    // up by 100: the content follows the whole way from the press
    EXPECT_EQ(list->Offset(), (Vector2{0, 100}));
    DragTo(170, 330);    // down by 50; the sideways move is ignored
    Release(170, 330);
    EXPECT_EQ(list->Offset(), (Vector2{0, 50}));
    EXPECT_EQ(events, "Cell0:press Cell0:release ");
    EXPECT_EQ(RectAt("Canvas/List/Content/Cell0"), (Rect{100, 300, 80, 50}));   // scrolled out above

    Press(150, 200);
    DragTo(150, 2000);
    Release(150, 2000);
    EXPECT_EQ(list->Offset(), (Vector2{0, 390}));
    Press(150, 200);
    DragTo(150, -2000);
    Release(150, -2000);
    EXPECT_EQ(list->Offset(), (Vector2{0, 0}));
}

TEST_F(UiScrollList, CellsScrolledOutOfTheViewportTakeNoPresses) {
    list->columns = 1;
    list->SetOffset({0, 60});   // Cell0 now sits just above the viewport, at 310..360
    Ui().Layout();
    EXPECT_EQ(RectAt("Canvas/List/Content/Cell0"), (Rect{100, 310, 80, 50}));
    events.clear();
    Tap(150, 320);
    EXPECT_EQ(events, "");
    Tap(150, 280);
    EXPECT_EQ(events, "Cell1:press Cell1:release Cell1:click ");
}

TEST_F(UiScrollList, TheOffsetIsClampedWhenCellsGoAway) {
    list->columns = 1;
    Ui().Layout();
    list->SetOffset({0, 390});
    for (int i = 4; i < 10; ++i) SceneNow().Find("Canvas/List/Content/Cell" + std::to_string(i))->SetActive(false);
    Ui().Layout();
    EXPECT_EQ(list->Offset(), (Vector2{0, 30}));   // four rows: 230 tall
}
