// The bar view's step after a sample draws only the rows between each bar's
// previous and new top. Its pictures must be those of drawing every bar
// whole after every sample (the steps before it included), over rises,
// falls, equal values, 0 and 1 % bars, the grid on and off, plots of several
// sizes and the ring's wrap from slot 99 to 0.
#include "render/bars.h"
#include "render/display_state.h"
#include "render/graph.h"
#include "render/ring.h"
#include "sampling/sampler.h"
#include "tests/render/render_fixture.h"

#include <vector>

namespace rendertest {
namespace {

struct StepCase {
    const char *name;
    LONG width, height;
    ULONG cpus;
    bool grid;
    ULONG lowest;  // no value below this
};

constexpr ULONG STEPS = 24;
constexpr ULONG FIRST_SLOT = 90;  // the steps cross from slot 99 to 0

// Value of series s at step i: falls, rises, repeats, the extremes.
ULONG Value(ULONG s, ULONG i, ULONG lowest) {
    static constexpr ULONG PICKS[] = {0, 1, 2, 3, 9, 10, 11, 50, 50, 61, 89, 90, 99, 100, 100, 42};
    ULONG v = PICKS[(s * 7 + i * 5 + (i * i) % 3) % 16];
    if ((i + s) % 4 == 3)
        v = PICKS[(s + i) % 16];  // sometimes the same value twice
    return v < lowest ? lowest : v;
}

class BarSteps : public RenderTest, public ::testing::WithParamInterface<StepCase> {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        const StepCase &c = GetParam();
        displayFlags = DF_BAR | (c.grid ? DF_GRID : 0);  // no title: the plot alone
        ShowCpus(c.cpus);
        SetGraph(20, 30, c.width, c.height);
    }

    static void Sample(ULONG i) {
        const ULONG slot = (FIRST_SLOT + i) % HISTORY_SLOTS;
        for (ULONG s = 0; s <= GetParam().cpus; ++s)
            SetValue(s, slot, Value(s, i, GetParam().lowest));
        SetNewest(slot);
    }

    // A full redraw at the first sample, then per later sample either the
    // step or every bar drawn whole; the picture after each sample.
    static std::vector<Image> Run(bool stepped) {
        FillClient(MARK);
        Sample(0);
        DrawGraph(hps(), FALSE);
        std::vector<Image> pictures;
        for (ULONG i = 1; i < STEPS; ++i) {
            Sample(i);
            DrawBars(hps(), stepped ? TRUE : FALSE);
            pictures.push_back(Image::Capture());
        }
        return pictures;
    }
};

TEST_P(BarSteps, EveryPictureIsThatOfDrawingEveryBarWhole) {
    const std::vector<Image> whole = Run(false);
    const std::vector<Image> stepped = Run(true);
    for (size_t i = 0; i < whole.size(); ++i)
        EXPECT_EQ("", whole[i].Diff(stepped[i])) << "after sample " << i + 1;
}

// Above 1 % no bar reaches below its bottom border, and the step leaves
// exactly a full redraw's picture.
TEST_P(BarSteps, AboveOnePercentEveryPictureIsAFullRedraw) {
    if (GetParam().lowest < 2)
        GTEST_SKIP() << "0 and 1 % bars paint over the panel's bottom border, which no redraw of a bar restores";
    const std::vector<Image> stepped = Run(true);
    for (ULONG i = 1; i < STEPS; ++i) {
        Sample(i);
        FillClient(MARK);
        DrawGraph(hps(), FALSE);
        EXPECT_EQ("", Image::Capture().Diff(stepped[i - 1])) << "after sample " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Plots, BarSteps,
    ::testing::Values(StepCase{"Worked", 352, 235, 2, true, 0}, StepCase{"WorkedNoGrid", 352, 235, 2, false, 0},
                      StepCase{"SixteenTall", 1000, 300, 16, true, 0}, StepCase{"Rows100", 500, 100, 3, true, 0},
                      StepCase{"Low", 500, 60, 3, true, 0}, StepCase{"Rows25", 500, 25, 3, true, 0},
                      StepCase{"Narrow", 40, 235, 16, true, 0}, StepCase{"OneColumn", 30, 235, 16, true, 0},
                      StepCase{"AboveOne", 700, 280, 4, true, 2}, StepCase{"AboveOneNoGrid", 700, 280, 4, false, 2}),
    [](const auto &tpi) { return std::string(tpi.param.name); });

// A step over bars drawn for other processors (one left the shown list,
// another took its slot) or in another plot draws every bar whole.
class BarLayoutChange : public RenderTest {
protected:
    static Image StepAfter(void (*change)(), BOOL stepped) {
        displayFlags = DF_BAR | DF_GRID;
        ShowCpus(3);
        SetGraph(20, 30, 600, 250);
        FillClient(MARK);
        for (ULONG s = 0; s <= 3; ++s) {
            SetValue(s, 4, 20 + 20 * s);
            SetValue(s, 5, 30 + 15 * s);
        }
        SetNewest(4);
        DrawGraph(hps(), FALSE);
        change();
        for (ULONG s = 0; s <= shownCount; ++s)
            SetValue(s, 5, 35 + 12 * s);
        SetNewest(5);
        DrawBars(hps(), stepped);
        return Image::Capture();
    }
};

TEST_F(BarLayoutChange, StepDrawsEveryBarWholeForOtherProcessorsOrAnotherPlot) {
    void (*const changes[])() = {
        [] { ShowCpus(2); },
        [] { shownCpu[1] = 2; },
        [] { SetGraph(20, 30, 600, 240); },
    };
    for (auto change : changes) {
        const Image whole = StepAfter(change, FALSE);
        EXPECT_EQ("", whole.Diff(StepAfter(change, TRUE)));
    }
}

}  // namespace
}  // namespace rendertest
