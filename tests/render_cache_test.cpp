// Drawings kept between layouts: a state drawn again from an unchanged file
// is taken from the cache, and a file changed on disk (another editor saved
// it) is drawn afresh.

#include "ModernSkinFixture.h"

#include "contactlist/ModernSimpleObject.h"
#include "contactlist/ModernSkinManager.h"
#include "contactlist/RenderCache.h"
#include "core/QelImage.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

void WriteColour(const QString &path, QRgb colour, const QDateTime &changed)
{
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(path, "PNG"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(changed, QFileDevice::FileModificationTime));
}

} // namespace

TEST(RenderCache, AFileChangedOnDiskIsDrawnAfresh)
{
    ModernSkinFixture fx;
    TModernSkinManager &m = fx.Manager();
    const QString path = fx.WorkDir() + "bar.png";
    const QDateTime then = QDateTime::currentDateTime().addSecs(-60);
    WriteColour(path, qRgb(255, 0, 0), then);
    m.CreateObject(eiStatusBarBG, QString());
    m.StatusBarBG()->SetParametrsStruct(ImageState("bar.png"));
    const QImage first = m.StatusBarBG()->Element()->Bitmap();
    EXPECT_EQ(first.pixel(10, 10), qRgb(255, 0, 0));

    // Laid out again unchanged: the same drawing.
    m.ChangeCLFreeSpace();
    EXPECT_EQ(m.StatusBarBG()->Element()->Bitmap().constBits(), first.constBits());

    // The same size of file, another picture, a later time of change.
    WriteColour(path, qRgb(0, 0, 255), then.addSecs(1));
    m.ChangeCLFreeSpace();
    EXPECT_EQ(m.StatusBarBG()->Element()->Bitmap().pixel(10, 10), qRgb(0, 0, 255));
}

TEST(RenderCache, EachSizeAndQualityIsADrawingOfItsOwn)
{
    ModernSkinFixture fx;
    TModernSkinManager &m = fx.Manager();
    WriteImage(fx.WorkDir(), "bar.png", 16, 16);
    m.CreateObject(eiStatusBarBG, QString());
    m.StatusBarBG()->SetParametrsStruct(ImageState("bar.png"));
    EXPECT_EQ(m.StatusBarBG()->Element()->Bitmap().size(), QSize(220, 20));
    m.SetLeftFreeSpace(30);
    EXPECT_EQ(m.StatusBarBG()->Element()->Bitmap().size(), QSize(195, 20));
    m.SetLeftFreeSpace(5);
    EXPECT_EQ(m.StatusBarBG()->Element()->Bitmap().size(), QSize(220, 20));

    const TFileStamp stamp = StampOf(fx.WorkDir() + "bar.png");
    EXPECT_TRUE(stamp.Exists);
    EXPECT_GT(stamp.Size, 0);
    EXPECT_FALSE(StampOf(fx.WorkDir() + "none-such.png").Exists);
    EXPECT_FALSE(StampOf(fx.WorkDir()).Exists); // a folder is no image file
    TRenderTarget fast { 220, 20, fx.WorkDir(), true, true };
    TRenderTarget smooth { 220, 20, fx.WorkDir(), false, true };
    EXPECT_NE(RenderedStateKey(ImageState("bar.png"), fast, fx.WorkDir() + "bar.png", stamp),
              RenderedStateKey(ImageState("bar.png"), smooth, fx.WorkDir() + "bar.png", stamp));
}
