// The correction panel's rows both windows share, over DPIs, option widths and places: the
// shift's row left to right in tab order with nothing overlapping, each field's arrows against
// its edit and a gap before the next field, all inside the width the row reports (which a
// group holding it leaves it); the recorder's row its option and then its picker.
#include "retimer/ui/model/panel_layout.h"
#include "retimer/ui/model/tests/rect_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tollex::retimer::ui {
namespace {

using testing::Describe;
using testing::Inside;
using testing::Overlap;

constexpr PanelIds kIds{
    .shift = 1,
    .reference = 2,
    .recorder = 3,
    .referenceHint = 4,
    .later = 5,
    .earlier = 6,
    .fields = ShiftFields({10, 11, 12}, {20, 21, 22}, {30, 31, 32}, {40, 41, 42}),
    .picker = 7,
};

struct Case {
    unsigned dpi;
    int optionWidth; // at 96 dpi: the batch window's, the import window's shift and recorder
    int left, top;
};

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const unsigned dpi : {96u, 110u, 120u, 125u, 144u, 168u, 192u, 240u, 288u})
        for (const int optionWidth : {166, 150, 164})
            for (const auto& [left, top] : {std::pair{22, 80}, std::pair{31, 397}})
                cases.push_back({dpi, optionWidth, Scaled(left, dpi), Scaled(top, dpi)});
    return cases;
}

std::string Name(const Case& c) {
    return std::to_string(c.dpi) + " dpi, option " + std::to_string(c.optionWidth) + " at (" + std::to_string(c.left) +
           "," + std::to_string(c.top) + ")";
}

TEST(ShiftRow, LeftToRightInTabOrderInsideItsWidthWithAGapBeforeEachField) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(Name(c));
        const int optionWidth = Scaled(c.optionWidth, c.dpi);
        const ShiftRow row = LayOutShiftRow(kIds, c.left, c.top, optionWidth, c.dpi);
        std::vector<int> ids = {kIds.shift, kIds.later, kIds.earlier};
        for (const NumberField& f : kIds.fields)
            ids.insert(ids.end(), {f.edit, f.spin, f.unit});
        ASSERT_EQ(row.controls.size(), ids.size());

        const int width = ShiftRowWidth(optionWidth, c.dpi);
        const ControlRect room{c.left, c.top, c.left + width, c.top + Scaled(24, c.dpi)};
        EXPECT_EQ(row.right, room.right);
        EXPECT_EQ(row.controls[0].rect.Width(), optionWidth);
        for (std::size_t i = 0; i < row.controls.size(); ++i) {
            const Placed& p = row.controls[i];
            EXPECT_EQ(p.id, ids[i]) << i;
            EXPECT_GT(p.rect.Width(), 0) << Describe(p.id, p.rect);
            EXPECT_EQ(p.rect.top, room.top) << Describe(p.id, p.rect);
            EXPECT_EQ(p.rect.bottom, room.bottom) << Describe(p.id, p.rect);
            EXPECT_TRUE(Inside(p.rect, room)) << Describe(p.id, p.rect);
            if (i > 0) {
                EXPECT_GE(p.rect.left, row.controls[i - 1].rect.right)
                    << Describe(p.id, p.rect) << " after " << Describe(ids[i - 1], row.controls[i - 1].rect);
            }
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(Overlap(p.rect, row.controls[j].rect))
                    << Describe(p.id, p.rect) << " and " << Describe(ids[j], row.controls[j].rect);
        }
        // Each field: its edit, its arrows against it, its unit; the next field a gap after the
        // unit (4 px at 96 dpi, less a pixel of rounding at others), so no unit runs into it.
        for (std::size_t f = 0; f < 4; ++f) {
            const ControlRect& edit = row.controls[3 + 3 * f].rect;
            const ControlRect& arrows = row.controls[4 + 3 * f].rect;
            EXPECT_EQ(arrows.left, edit.right) << f;
            if (f + 1 < 4) {
                const ControlRect& unit = row.controls[5 + 3 * f].rect;
                const ControlRect& next = row.controls[6 + 3 * f].rect;
                EXPECT_GE(next.left - unit.right, Scaled(4, c.dpi) - 1) << f;
            }
        }
        // The days field and its unit are the widest ("999999", "days").
        for (std::size_t f = 1; f < 4; ++f) {
            EXPECT_GT(row.controls[3].rect.Width(), row.controls[3 + 3 * f].rect.Width()) << f;
            EXPECT_GT(row.controls[5].rect.Width(), row.controls[5 + 3 * f].rect.Width()) << f;
        }
    }
}

TEST(RecorderRow, ItsOptionThenItsPicker) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(Name(c));
        const int optionWidth = Scaled(c.optionWidth, c.dpi);
        const auto row = LayOutRecorderRow(kIds, c.left, c.top, optionWidth, c.dpi);
        const ControlRect& option = row[0].rect;
        const ControlRect& picker = row[1].rect;
        EXPECT_EQ(row[0].id, kIds.recorder);
        EXPECT_EQ(row[1].id, kIds.picker);
        EXPECT_EQ(option.left, c.left);
        EXPECT_EQ(option.Width(), optionWidth);
        EXPECT_EQ(picker.left, option.right);
        EXPECT_GT(picker.Width(), 0);
        for (const Placed& p : row) {
            EXPECT_EQ(p.rect.top, c.top) << p.id;
            EXPECT_EQ(p.rect.Height(), Scaled(24, c.dpi)) << p.id;
        }
    }
}

} // namespace
} // namespace tollex::retimer::ui
