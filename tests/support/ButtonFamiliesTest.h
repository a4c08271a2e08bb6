#pragma once

#include "contactlist/ModernButtonsList.h"

#include "ObjectSceneTest.h"
#include "SkinCommands.h"

#include <memory>

namespace testsupport {

// A close push family and a groups switch family, made as the skin manager
// makes them, on the 230 x 460 window item.
class ButtonFamiliesTest : public ObjectSceneTest
{
protected:
    void SetUp() override
    {
        ObjectSceneTest::SetUp();
        close = std::make_unique<TModernButtonsList>(
            "BTNClose",
            workDir,
            ":MButton,ID=Close",
            "CLIST/HK/CloseMiranda,0,0,0,0,-----,0,0,Close Miranda," + DefaultStates(3),
            "",
            owner);
        groups = std::make_unique<TModernButtonsList>(
            "BTNGroups",
            workDir,
            ":MButton,ID=GroupsOnOff",
            "",
            "CLISTMENUSGroup/UseGroupsHelper,CList/UseGroups,b1,0,0,0,0,-----,0,0,Hide groups,"
                + DefaultStates(6),
            owner);
    }

    std::unique_ptr<TModernButtonsList> close, groups;
};

} // namespace testsupport
