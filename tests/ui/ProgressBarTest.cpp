/*
 * Checks TProgressBar by painting it into an image and reading pixels: the dark-blue fill must
 * grow with the position, and a black-framed label box must sit centred over it. A second test
 * drives the bar through the main form's ShowProgress, which turns a step and a total into a
 * percentage that only ever rises.
 */
#include "ui/ProgressBar.h"
#include "MainFormFixture.h"

#include <QImage>

namespace verdanis {
namespace {

const QRgb DarkBlue = qRgb(0, 0, 127);

// Converting to RGB32 makes pixel() return opaque values that compare directly with qRgb colours.
QImage Paint(TProgressBar& bar)
{
    return bar.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Counts dark-blue columns along pixel row 1, near the top edge.
int BlueColumns(const QImage& image)
{
    int columns = 0;
    for (int x = 0; x < image.width(); ++x) {
        columns += image.pixel(x, 1) == DarkBlue ? 1 : 0;
    }
    return columns;
}

class ProgressBarPaintTest : public ::testing::Test
{
protected:
    void SetUp() override { bar.resize(400, 20); }
    TProgressBar bar;
};

TEST_F(ProgressBarPaintTest, DrawsNothingAtZero)
{
    QImage blank = Paint(bar);
    EXPECT_EQ(BlueColumns(blank), 0);
    EXPECT_TRUE(bar.LabelBox().isEmpty());
}

TEST_F(ProgressBarPaintTest, FillsInProportionWithACentredFramedLabel)
{
    bar.SetPosition(50);
    QImage half = Paint(bar);
    // The fill ends at half the width (its last column is the outline).
    EXPECT_EQ(half.pixel(100, 10), DarkBlue);
    EXPECT_NE(half.pixel(300, 10), DarkBlue);

    QRect box = bar.LabelBox();
    EXPECT_NEAR(box.center().x(), bar.width() / 2, 2);
    EXPECT_GE(box.top(), 0);
    EXPECT_EQ(half.pixel(box.left(), box.center().y()), qRgb(0, 0, 0)) << "the frame is black";
    EXPECT_NE(half.pixel(box.left() + 2, box.center().y()), DarkBlue) << "the label box hides the fill";

    bar.SetPosition(100);
    QImage full = Paint(bar);
    EXPECT_EQ(full.pixel(bar.width() - 10, 10), DarkBlue);
}

using ShowProgressTest = test::MainFormTest;

TEST_F(ShowProgressTest, OnlyEverRaisesTheBar)
{
    TProgressBar* bar = ProgressBar();
    int seen[3];
    for (int position = 1; position <= 3; ++position) {
        form->ShowProgress(position, 3);
        seen[position - 1] = bar->Position();
    }
    // Percentages truncate: 1 of 3 gives 33, 2 of 3 gives 66.
    EXPECT_EQ(seen[0], 33);
    EXPECT_EQ(seen[1], 66);
    EXPECT_EQ(seen[2], 100);
    // A lower step afterwards leaves 100 in place.
    form->ShowProgress(1, 3);
    EXPECT_EQ(bar->Position(), 100);
    form->ShowProgress(5, 0); // no total: nothing to show, and no division by zero
    EXPECT_EQ(bar->Position(), 100);
}

} // namespace
} // namespace verdanis
