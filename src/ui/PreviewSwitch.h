#pragma once

#include <QString>
#include <QWidget>

class QAbstractButton;
class TMirandaPreview;
struct TSkinManagers;

// The switch above the contact-list preview between "Design" (the editor's
// own preview, where objects are placed) and "Miranda" (the window as the
// plug-in draws it). The Miranda view lies over the design view in the same
// place and follows every change of the skin while it is shown.
class TPreviewSwitch : public QWidget
{
    Q_OBJECT

public:
    // `desktop`: the design view's host, whose place the Miranda view takes.
    TPreviewSwitch(TSkinManagers &managers, QWidget *desktop, QWidget *page);

    TMirandaPreview *Miranda() const { return m_miranda; }
    bool ShowsMiranda() const;
    void ShowMiranda(bool miranda);
    // The skin changed (an edit, an undo, a load, an image on disk).
    void SkinChanged();

private:
    // Shows a contact list of the user's own instead of the sample.
    void ChooseRoster();

    TSkinManagers &m_managers;
    QWidget *m_desktop;
    QAbstractButton *m_design;
    QAbstractButton *m_mirandaButton;
    TMirandaPreview *m_miranda;
    QString m_rosterFolder; // where the last roster was chosen
};
