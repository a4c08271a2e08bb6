#include "EditorIcons.h"

#include <QApplication>
#include <QStyle>
#include <array>

QIcon ObjectTreeIcon(int index)
{
    // The platform style's own pictures, chosen for what each family does.
    static constexpr std::array<QStyle::StandardPixmap, 17> Pictures {
        QStyle::SP_TitleBarCloseButton, // close
        QStyle::SP_TitleBarMinButton, // minimize
        QStyle::SP_DirHomeIcon, // main menu
        QStyle::SP_ArrowDown, // status menu
        QStyle::SP_DialogYesButton, // online / offline
        QStyle::SP_DirIcon, // groups
        QStyle::SP_MediaVolume, // sound
        QStyle::SP_MessageBoxInformation, // pop-ups
        QStyle::SP_FileDialogContentsView, // contact search
        QStyle::SP_FileDialogDetailedView, // settings
        QStyle::SP_FileDialogInfoView, // my details
        QStyle::SP_DriveHDIcon, // database editor
        QStyle::SP_MessageBoxQuestion, // about
        QStyle::SP_DesktopIcon, // window background
        QStyle::SP_FileDialogListView, // panels
        QStyle::SP_FileIcon, // contact-list elements
        QStyle::SP_ComputerIcon, // user buttons
    };
    if (index < 0 || index >= int(Pictures.size()))
        return QIcon();
    return QApplication::style()->standardIcon(Pictures[index]);
}
