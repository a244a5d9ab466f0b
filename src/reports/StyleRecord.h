#pragma once
// The report style's record as the print job carries it: the 25 values kept in dbpar, so every user
// of the database prints alike. Reading, saving and applying it are ReportStyle.h's.
#include <QString>
#include <QtGlobal>

namespace reports {

struct RepStyleRec {
    QString RapStandard;   // "0": the user's own style; any other text: standard; empty: not read yet
    qint16 RapRamStyl = 1; // header frame line style: 0 none, 1 solid, 3 dashed, 4 dotted
    qint16 RapRamGrub = 0; // header frame line thickness in twips
    qint32 RapRamKolLini = 0;
    qint32 RapRamKolTla = 16777215;
    qint16 RapRamCien = 0;
    QString RapLogoMiejsce = QStringLiteral("Lewy"); // "Lewy", "Prawy" or empty (no logo)
    qint16 RapLogoRamka = 0;
    qint16 RapLogoCien = 0;
    qint32 RapLogoKolRamki = 0;
    qint16 RapLinieStyl = 1; // every other line, box and border; 0 hides them
    qint32 RapLinieKolor = 0;
    QString RapEleNaglowek;
    QString RapEleIdentRap;
    QString RapEleTytulRap;
    QString RapElePodtytul;
    QString RapEleFiltrRap;
    QString RapEleNagKolum;
    QString RapElePoleText;
    QString RapElePoleNume;
    QString RapElePoleData;
    QString RapElePoleSuma;
    QString RapElePoleUwag;
    QString RapElePoleOpis;
    QString RapElePoleInne;
};

// A colour of the record that keeps the template's own colour.
inline constexpr qint32 kKeepColor = 1;
// The window-frame system colour, stored for "no colour chosen" by the four non-text choosers.
inline constexpr qint32 kWindowFrameColor = -2147483642;

} // namespace reports
