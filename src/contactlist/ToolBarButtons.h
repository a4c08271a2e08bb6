#pragma once

#include "contactlist/ModernHardObject.h"
#include "contactlist/Parametrs.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

// The ten buttons of the tool bar, button n at index n - 1.
using TQELHardObjectArray = std::array<TModernHardObject *, 10>;

// The tool bar of the contact-list window: ten three-state buttons that
// share one graphic per state, each showing its own icon on top. Icons come
// from the standard set beside the program ("Resource/Icons/Icon1.png" ...)
// or from an icon pack file. The tool bar is written to a skin file under the
// one name "ToolBarButton".
class TToolBarButtons
{
public:
    static constexpr int ButtonCount = 10;
    static constexpr int ButtonWidth = 22;
    static constexpr int ButtonHeight = 24;
    static constexpr int ButtonStep = 25;
    // The icon pack name that selects the standard icons.
    static inline const QString StandardIcons = QStringLiteral("QEL Standart icons");

    // Creates the ten buttons on OwnerObject (with a non-empty Parametrs each
    // takes its descriptors from it) and draws their icons. A non-numeric
    // field raises EConvertError and leaves nothing behind.
    TToolBarButtons(const QString &WorkDir, const QString &Parametrs, TQelItem *OwnerObject, int L, int T);
    // Frees each button's preview item and then the button.
    ~TToolBarButtons();

    TToolBarButtons(const TToolBarButtons &) = delete;
    TToolBarButtons &operator=(const TToolBarButtons &) = delete;

    // Appends the glyph lines and selectors of the shared states (read from
    // button 1); cl is not used.
    void Save(QStringList &al, QStringList &bl, QStringList &cl) const;
    // The lines Save writes, in selector order.
    QList<TStateLines> StateLines() const;

    // Places the row at (X, Y) and hides the buttons that end beyond H.
    void SetPosition(int X, int Y, int H);
    // Gives all ten buttons the states of a command line (the first button's
    // line as it was) and redraws them with their icons. A non-numeric field
    // raises EConvertError and changes nothing.
    void ProcessNewCommand(const QString &S);
    // Sets state StructIndex (1 to 3) on all ten buttons and redraws icons.
    void SetParametrsStruct(int StructIndex, const TParametrs &Struct);
    // How many button states name FileName (a graphic of the tool bar counts ten times).
    int IsUsedResource(const QString &FileName) const;
    // Brings the ten button items to front, button 1 first.
    void BringToFront();
    // Redraws every button's three pictures with its icon on top.
    void RedrawIcons();

    QString IconPack() const { return FIconPack; }
    void SetIconPack(const QString &Value);

    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);

    const TQELHardObjectArray &Elements() const { return FToolBarButton; }

    // The placement of the last SetPosition (the creation place before).
    int Lx() const { return FLx; }
    int Ly() const { return FLy; }
    int Lh() const { return FLh; }

    // The standard icon folder: the program folder + "Resource/Icons/".
    QString IconSD() const { return FIconSD; }
    // Passes a new work folder to the ten buttons.
    void SetWorkDir(const QString &Value);
    // Passes the picture that "*%.tga" names stand for to the ten buttons.
    void SetBuiltinImage(const QString &Value);

    // The icons of an icon pack file, in file order (ReadIconLibrary): the
    // images of a Windows .ico file, or on Windows the small icons of a
    // program library; any other file (or none) holds no icons. At most `limit`.
    static QList<QImage> ReadIconPack(const QString &FileName, int limit = ButtonCount);

private:
    // The picture drawn over button `index` (0-based); null when none.
    QImage IconPicture(int index, const QList<QImage> &pack) const;

    TQELHardObjectArray FToolBarButton{};
    std::array<TCLElem, ButtonCount> FIcons;
    QString FIconSD;
    int FLx = 0;
    int FLy = 0;
    int FLh = 225;
    bool FVisible = true;
    QString FIconPack;
};
