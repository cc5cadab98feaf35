// The auto-coordination switch, loaded from velmora.so through its exports.
#include <gtest/gtest.h>

#include "panelsim/host/panel_host.h"

namespace {

// Loads the module once for the whole suite and installs its first gauge anew for each test. The
// host is reset in SetUp, but the switch state lives in the module and passes from one test to the
// next, so a test must either restore it or not depend on it.
class VelmoraTest : public ::testing::Test {
protected:
    static panelhost::Module module;
    static void SetUpTestSuite()
    {
        char error[512];
        ASSERT_TRUE(panelhost::LoadModule(VELMORA_MODULE, &module, error, sizeof error)) << error;
    }
    void SetUp() override
    {
        panelhost::Reset();
        ASSERT_NE(module.linkage, nullptr);
        gauge = module.linkage->gauges[0];
        ASSERT_NE(gauge, nullptr);
        panelhost::InstallGauge(gauge, module.resources);
    }
    void TearDown() override { panelhost::KillGauge(gauge); }

    const IconElement *Icon() const
    {
        // The icon is the first child of the gauge's first element. The cast holds only while that
        // child is an icon, which ModuleAndGaugeRecords checks by its type.
        return reinterpret_cast<const IconElement *>(gauge->elements[0]->children[0]);
    }
    GaugeHeader *gauge = nullptr;
};

panelhost::Module VelmoraTest::module;

TEST_F(VelmoraTest, ModuleAndGaugeRecords)
{
    EXPECT_EQ(module.linkage->moduleId, 0x13);
    // A null entry after the one gauge ends the list.
    EXPECT_EQ(module.linkage->gauges[1], nullptr);
    EXPECT_EQ(gauge->version, 610);
    EXPECT_STREQ(gauge->name, "velmora");
    EXPECT_EQ(gauge->defaultSize, 47);
    EXPECT_EQ(panelhost::FaceSize(gauge).width, 47);
    EXPECT_EQ(panelhost::FaceSize(gauge).height, 60);
    EXPECT_EQ(Icon()->header.type, ELEMENT_ICON);
    EXPECT_EQ(Icon()->imageIds[0], 8192);
    EXPECT_EQ(Icon()->imageIds[1], 8195);
}

// Runs first in this file: the switch state is the module's, 1 at load.
TEST_F(VelmoraTest, EachClickFlipsTheSwitchAndTellsTheSimulator)
{
    EXPECT_EQ(panelhost::IconImage(Icon()), 1) << "lever up at load";
    EXPECT_TRUE(panelhost::Click(gauge, PanelPoint{24, 35}));
    ASSERT_EQ(panelhost::EventCount(), 1);
    EXPECT_EQ(panelhost::EventAt(0).id, 65952u);
    EXPECT_EQ(panelhost::EventAt(0).value, 0u);
    EXPECT_EQ(panelhost::IconImage(Icon()), 0) << "lever down";

    // A kill and a new install keep the state.
    panelhost::KillGauge(gauge);
    panelhost::InstallGauge(gauge, module.resources);
    EXPECT_EQ(panelhost::IconImage(Icon()), 0);

    EXPECT_TRUE(panelhost::Click(gauge, PanelPoint{14, 20}));
    // The count goes on from 1 to 2: killing and installing the gauge neither sent an event nor
    // emptied the host's list.
    ASSERT_EQ(panelhost::EventCount(), 2);
    EXPECT_EQ(panelhost::EventAt(1).id, 65953u);
    EXPECT_EQ(panelhost::IconImage(Icon()), 1) << "back as at load";
}

TEST_F(VelmoraTest, AClickOutsideTheLeverDoesNothing)
{
    // The image is read first and compared later, so the test holds for either state of the
    // switch.
    int image = panelhost::IconImage(Icon());
    for (PanelPoint p : {PanelPoint{12, 35}, PanelPoint{35, 35}, PanelPoint{24, 18}, PanelPoint{24, 52},
                         PanelPoint{2, 2}})
        EXPECT_FALSE(panelhost::Click(gauge, p)) << p.x << "," << p.y;
    EXPECT_EQ(panelhost::EventCount(), 0);
    EXPECT_EQ(panelhost::IconImage(Icon()), image);
}

}  // namespace
