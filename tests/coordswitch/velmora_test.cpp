// The auto-coordination switch, loaded from velmora.so through its exports.
#include <gtest/gtest.h>

#include "panelsim/host/panel_host.h"

namespace {

// The module is loaded once per suite, while SetUp resets the host and installs the gauge again
// for each test and TearDown kills it. The switch state belongs to the module and outlives both,
// so tests that click leave it as they found it.
class VelmoraTest : public ::testing::Test {
  protected:
    static panelhost::Module module;
    static void SetUpTestSuite()
    {
        char error[512];
        ASSERT_TRUE(panelhost::LoadGaugeModule(VELMORA_MODULE, &module, error, sizeof error)) << error;
    }
    void SetUp() override
    {
        panelhost::Reset();
        ASSERT_NE(module.linkage, nullptr);
        gauge = module.linkage->gauge_header_ptr[0];
        ASSERT_NE(gauge, nullptr);
        panelhost::InstallGauge(gauge, module.resources);
    }
    void TearDown() override { panelhost::KillGauge(gauge); }

    const IconElement *Icon() const
    {
        // Goes from the gauge's first element, the background, to that element's first child. The
        // cast relies on the child being an icon; the record test checks its element_type.
        return reinterpret_cast<const IconElement *>(gauge->elements_list[0]->next_element[0]);
    }
    GaugeHeader *gauge = nullptr;
};

panelhost::Module VelmoraTest::module;

// The records as the simulator reads them: the module, the gauge header, the two elements and
// the mouse rectangles, each field as written.
TEST_F(VelmoraTest, ModuleAndGaugeRecords)
{
    const ModuleLinkage &linkage = module.linkage->module;
    EXPECT_EQ(linkage.ModuleID, 0x13);
    EXPECT_NE(linkage.ModuleInit, nullptr);
    EXPECT_NE(linkage.ModuleDeinit, nullptr);
    EXPECT_EQ(linkage.ModuleFlags + linkage.ModulePriority + linkage.ModuleVersion, 0u);
    EXPECT_EQ(module.linkage->gauge_header_ptr[1], nullptr);
    EXPECT_EQ(module.imports->PANELSentry.fnID, 0x0F);
    // The import entry must lead to the host's own function table, as the module reaches the
    // host's functions through it.
    EXPECT_EQ(module.imports->PANELSentry.fnptr, panelhost::Functions());
    EXPECT_EQ(module.imports->nullentry.fnID, 0);

    EXPECT_EQ(gauge->gauge_header_version, 610u);
    EXPECT_STREQ(gauge->gauge_name, "velmora");
    EXPECT_EQ(gauge->size_x_mm, 47u);
    EXPECT_EQ(gauge->reserved1, nullptr);
    // The header's own field is null although the gauge takes clicks; the rectangles are therefore
    // fetched with InstalledRects further down.
    EXPECT_EQ(gauge->mouse_rect, nullptr);
    EXPECT_EQ(gauge->gauge_callback, nullptr);
    EXPECT_EQ(gauge->elements_list[1], nullptr);

    const ElementHeader &background = *gauge->elements_list[0];
    EXPECT_EQ(background.element_type, ELEMENT_TYPE_STATIC_IMAGE);
    EXPECT_EQ(background.resource_id, 4096);
    EXPECT_EQ(background.position.x, 0);
    EXPECT_EQ(background.position.y, 0);
    // Only the low 24 bits are compared, so flags in the top byte do not matter to this check.
    EXPECT_EQ(background.image_flags & 0xFFFFFFu, 5u);
    EXPECT_EQ(background.failure_systems, nullptr);
    EXPECT_EQ(background.next_element[1], nullptr);

    const IconElement &icon = *Icon();
    EXPECT_EQ(icon.header.element_type, ELEMENT_TYPE_ICON);
    EXPECT_EQ(icon.header.resource_id, 8192);
    EXPECT_EQ(icon.header.position.x, 13);
    EXPECT_EQ(icon.header.position.y, 19);
    EXPECT_EQ(icon.header.image_flags & 0xFFFFFFu, 3u);
    EXPECT_EQ(icon.header.gauge_header, gauge);
    EXPECT_EQ(icon.num_icons, 2);
    EXPECT_NE(icon.update_cb, nullptr);
    // This must hold before the loop indexes the array, and each source before its size is read,
    // hence the ASSERT forms.
    ASSERT_NE(icon.picon_data, nullptr) << "the host made the two images";
    for (int i = 0; i < 2; i++) {  // bitmaps 8192 and 8195, 22 x 33 each
        ASSERT_NE(icon.picon_data[i].source, nullptr) << i;
        EXPECT_EQ(icon.picon_data[i].source->dim.x, 22);
        EXPECT_EQ(icon.picon_data[i].source->dim.y, 33);
    }
    EXPECT_EQ(panelhost::FaceSize(gauge).width, 47);
    EXPECT_EQ(panelhost::FaceSize(gauge).height, 60);

    // Parent, the lever, the parent's end and the end of the array.
    const MouseRect *rects = panelhost::InstalledRects(gauge);
    ASSERT_NE(rects, nullptr);
    // The lever's rectangle has the place and size of the icon, 22 x 33 at (13, 19), so the
    // clickable area is just the picture. It covers x from 13 to 34 and y from 19 to 51.
    const int expected[4][9] = {
        // type, x, y, w, h, cursor, flags, event, function?
        {1, 0, 0, 0, 0, -1, 0, 0, 0},
        {2, 13, 19, 22, 33, 5, 0x20000000, 0, 1},
        {3, 0, 0, 0, 0, -1, 0, 0, 0},
        {0, 0, 0, 0, 0, -1, 0, 0, 0},
    };
    for (int i = 0; i < 4; i++) {
        const MouseRect &r = rects[i];
        // Each record is flattened into nine ints in the order of the table's columns. The
        // function's address cannot be known beforehand, so only its presence is compared, as 0 or
        // 1.
        const int actual[9] = {r.rect_type,           r.relative_box.x,      r.relative_box.y,
                               r.relative_box.size_x, r.relative_box.size_y, r.cursor,
                               (int)r.mouse_flags,    (int)r.event_id,       r.mouse_function != nullptr};
        for (int f = 0; f < 9; f++)
            EXPECT_EQ(actual[f], expected[i][f]) << "rectangle " << i << " field " << f;
    }
}

// Runs first in this file: the switch state is the module's, 1 at load.
TEST_F(VelmoraTest, EachClickFlipsTheSwitchAndTellsTheSimulator)
{
    EXPECT_EQ(panelhost::IconImage(Icon()), 1) << "lever up at load";
    // This point is about the middle of the lever: 13 + 22 / 2 = 24 across and 19 + 33 / 2 = 35
    // down, in whole pixels.
    EXPECT_TRUE(panelhost::Click(gauge, PixPoint{24, 35}));
    ASSERT_EQ(panelhost::EventCount(), 1);
    EXPECT_EQ(panelhost::EventAt(0).id, 65952u);
    EXPECT_EQ(panelhost::EventAt(0).value, 0u);
    EXPECT_EQ(panelhost::IconImage(Icon()), 0) << "lever down";

    // A kill and a new install keep the state.
    panelhost::KillGauge(gauge);
    panelhost::InstallGauge(gauge, module.resources);
    EXPECT_EQ(panelhost::IconImage(Icon()), 0);

    // One pixel inside the upper left corner (13, 19). The second click also brings the switch
    // back to 1, which leaves the module as it was for later tests.
    EXPECT_TRUE(panelhost::Click(gauge, PixPoint{14, 20}));
    // The event from before the kill is still counted, so the new install sent none of its own.
    ASSERT_EQ(panelhost::EventCount(), 2);
    EXPECT_EQ(panelhost::EventAt(1).id, 65953u);
    EXPECT_EQ(panelhost::IconImage(Icon()), 1) << "back as at load";
}

TEST_F(VelmoraTest, AClickOutsideTheLeverDoesNothing)
{
    int image = panelhost::IconImage(Icon());
    // The first four points miss by the least possible: x = 12 and y = 18 lie just before the
    // lever, x = 13 + 22 = 35 and y = 19 + 33 = 52 just after it. The right and bottom limits are
    // thus outside.
    for (PixPoint p :
         {PixPoint{12, 35}, PixPoint{35, 35}, PixPoint{24, 18}, PixPoint{24, 52}, PixPoint{2, 2}})
        EXPECT_FALSE(panelhost::Click(gauge, p)) << p.x << "," << p.y;
    EXPECT_EQ(panelhost::EventCount(), 0);
    EXPECT_EQ(panelhost::IconImage(Icon()), image);
}

}  // namespace
