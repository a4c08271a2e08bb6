/*
 * Manages a row of tool-bar buttons that are all made from one descriptor and are all given the
 * same settings. The constructor builds every button, or none if one fails. RedrawIcons paints
 * each button's icon over the picture of each of its states. The icon comes from a standard
 * Icon<n>.png or from a chosen icon pack. SetPosition lays the buttons out ButtonStep apart and
 * hides any that go past the given edge. Saving and state lines come from the first button only.
 */
#include "contactlist/ToolBarButtons.h"

#include "core/AppPaths.h"
#include "core/IconLibrary.h"
#include "core/QelImage.h"

#include <QFileInfo>
#include <QPainter>
#include <memory>

namespace {

const QString ButtonName = QStringLiteral("ToolBarButton");
const QString ButtonTypeAndID = QStringLiteral(":Button");

// Where a pack icon goes inside the 22 x 24 icon picture: a 16 x 16 square.
const QRect PackIconPlace(3, 4, 16, 16);

int ButtonX(int x, int index)
{
    // Button i sits i steps to the right plus a margin of 2, so index 2 is at x + 2·ButtonStep +
    // 2.
    return x + index * TToolBarButtons::ButtonStep + 2;
}

} // namespace

TToolBarButtons::TToolBarButtons(const QString &WorkDir,
                                 const QString &Parametrs,
                                 TQelItem *OwnerObject,
                                 int L,
                                 int T)
    : FIconSD(DataDir() + QStringLiteral("Resource/Icons/"))
    , FLx(L)
    , FLy(T)
    , FIconPack(StandardIcons)
{
    // Until every button exists the tool bar owns them through these, so that
    // a bad descriptor in Parametrs leaves nothing behind.
    std::array<std::unique_ptr<TModernHardObject>, ButtonCount> made;
    for (int i = 0; i < ButtonCount; ++i) {
        // Button i's standard icon is Icon<i+1>.png, and it counts only if the file exists.
        FIcons[i].Name = QStringLiteral("Icon%1.png").arg(i + 1);
        FIcons[i].Used = QFileInfo::exists(FIconSD + FIcons[i].Name);
        try {
            // The buttons lie at their creation places until the first SetPosition.
            made[i] = std::make_unique<TModernHardObject>(ButtonName + QString::number(i + 1),
                                                          WorkDir,
                                                          ButtonTypeAndID,
                                                          Parametrs,
                                                          OwnerObject,
                                                          ParametrsTableFrom(1),
                                                          ParametrsTableFrom(8),
                                                          ParametrsTableFrom(15),
                                                          ButtonX(0, i),
                                                          3,
                                                          ButtonWidth,
                                                          ButtonHeight);
        } catch (...) {
            // Deletes the elements of the buttons already made. The unique_ptrs delete the buttons
            // themselves while the exception leaves.
            for (auto &button : made) {
                if (button)
                    delete button->Element();
            }
            throw;
        }
    }
    // Ownership passes to FToolBarButton only after every button exists.
    for (int i = 0; i < ButtonCount; ++i)
        FToolBarButton[i] = made[i].release();
    RedrawIcons();
}

TToolBarButtons::~TToolBarButtons()
{
    // As in the constructor's failure path, each element is deleted before its button. Empty slots
    // are skipped.
    for (TModernHardObject *button : FToolBarButton) {
        if (!button)
            continue;
        delete button->Element();
        delete button;
    }
}

void TToolBarButtons::ProcessNewCommand(const QString &S)
{
    // The first button checks the line before the others take it.
    FToolBarButton[0]->ProcessNewCommand(S);
    for (int i = 1; i < ButtonCount; ++i)
        FToolBarButton[i]->ProcessNewCommand(S);
    // Icons are repainted after every button has taken the line.
    RedrawIcons();
}

QList<QImage> TToolBarButtons::ReadIconPack(const QString &FileName, int limit)
{
    return ReadIconLibrary(FileName, limit);
}

QImage TToolBarButtons::IconPicture(int index, const QList<QImage> &pack) const
{
    // A standard icon is used only while no pack is chosen and its file was found. A missing file
    // then gives an empty pack and a null picture.
    if (FIcons[index].Used && FIconPack == StandardIcons)
        return TQelBitmap::FromFile(FIconSD + FIcons[index].Name);
    if (pack.isEmpty())
        return QImage();
    // A pack with fewer icons than buttons repeats its last icon.
    const QImage &icon = pack.at(std::min<int>(index, pack.size() - 1));
    QImage picture = TQelBitmap::Blank(ButtonWidth, ButtonHeight);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Scaled smoothly into the 16 × 16 square on an otherwise blank picture.
    painter.drawImage(PackIconPlace, icon);
    return picture;
}

void TToolBarButtons::RedrawIcons()
{
    // The pack is read once for all buttons.
    const QList<QImage> pack = FIconPack == StandardIcons ? QList<QImage>() : ReadIconPack(FIconPack);
    for (int i = 0; i < ButtonCount; ++i) {
        TModernHardObject *button = FToolBarButton[i];
        TQelButton *item = button ? button->Element() : nullptr;
        if (!item)
            continue;
        const QImage icon = IconPicture(i, pack);
        // States 1, 2 and 3 use Bitmap, BitmapHot and BitmapDown in that order.
        QImage *pictures[] = {&item->Bitmap(), &item->BitmapHot(), &item->BitmapDown()};
        for (int state = 1; state <= TModernHardObject::StateCount; ++state) {
            const TParametrs parametrs = button->GetParametrsStruct(state);
            QImage &picture = *pictures[state - 1];
            // A state without graphic, or whose image file is missing, starts
            // from a blank picture: the old one already carries an icon.
            if (SameParametrs(parametrs, EmptyParametrs) || !button->PreRender(state, parametrs)
                || picture.isNull())
                picture = TQelBitmap::Blank(item->PixelWidth(), item->PixelHeight());
            // The icon covers the picture from its corner at button size, on every state.
            if (!icon.isNull()) {
                QPainter painter(&picture);
                painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
                painter.drawImage(QRect(0, 0, ButtonWidth, ButtonHeight), icon);
            }
        }
        // Repaints once per button, after all its states are updated.
        item->Repaint();
    }
}

void TToolBarButtons::SetIconPack(const QString &Value)
{
    FIconPack = Value;
    RedrawIcons();
}

void TToolBarButtons::SetPosition(int X, int Y, int H)
{
    for (int i = 0; i < ButtonCount; ++i) {
        TQelButton *item = FToolBarButton[i] ? FToolBarButton[i]->Element() : nullptr;
        if (!item)
            continue;
        item->SetX(ButtonX(X, i));
        item->SetY(Y + 3);
        // A button is shown only while the tool bar is visible and the button's right edge is no
        // further than H.
        item->SetVisible(FVisible && item->X() + item->Width() <= H);
        item->BringToFront();
    }
    // Stored so that SetVisible can lay the buttons out again.
    FLx = X;
    FLy = Y;
    FLh = H;
}

void TToolBarButtons::SetVisible(bool Value)
{
    FVisible = Value;
    SetPosition(FLx, FLy, FLh);
}

void TToolBarButtons::SetParametrsStruct(int StructIndex, const TParametrs &Struct)
{
    // New state graphics replace the pictures, so the icons are drawn again.
    for (TModernHardObject *button : FToolBarButton)
        button->SetParametrsStruct(StructIndex, Struct);
    RedrawIcons();
}

int TToolBarButtons::IsUsedResource(const QString &FileName) const
{
    // The sum over all buttons, so a file used by every button counts once per button.
    int count = 0;
    for (const TModernHardObject *button : FToolBarButton)
        count += button->IsUsedResource(FileName);
    return count;
}

void TToolBarButtons::BringToFront()
{
    for (TModernHardObject *button : FToolBarButton) {
        if (button->Element())
            button->Element()->BringToFront();
    }
}

void TToolBarButtons::Save(QStringList &al, QStringList &bl, QStringList &) const
{
    // All ten buttons hold the same states; the first speaks for them.
    FToolBarButton[0]->SaveAs(ButtonName, al, bl);
}

QList<TStateLines> TToolBarButtons::StateLines() const
{
    // Like Save, this relies on every button holding the same states.
    return FToolBarButton[0]->StateLines(ButtonName);
}

void TToolBarButtons::SetWorkDir(const QString &Value)
{
    for (TModernHardObject *button : FToolBarButton)
        button->SetWorkDir(Value);
}

void TToolBarButtons::SetBuiltinImage(const QString &Value)
{
    for (TModernHardObject *button : FToolBarButton)
        button->SetBuiltinImage(Value);
}
