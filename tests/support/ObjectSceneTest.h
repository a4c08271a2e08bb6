#pragma once

#include "core/QelImage.h"
#include "core/QelRender.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testsupport {

// A 230 x 460 preview scene with a window-sized item to place skin objects
// on, and a private work folder (path with a trailing "/").
class ObjectSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        owner = new TQelImage;
        scene.AddItem(owner);
        owner->SetBounds(0, 0, 230, 460);
        workDir = dir.path() + u'/';
    }

    TQELRender scene{230, 460};
    TQelImage *owner = nullptr;
    QTemporaryDir dir;
    QString workDir;
};

} // namespace testsupport
