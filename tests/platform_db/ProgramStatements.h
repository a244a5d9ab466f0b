/*
 * Supplies fixed SQL text in two tables, seed inserts and named statements, and executes nothing
 * itself. The seed has to be loaded first, in array order, so that the contractors, registers and
 * payment forms which the documents refer to are already present. The two tables are tied together
 * by literal keys such as register 1, May 2024 or number '1/04/2024', so changing a seed value can
 * empty a join or shift a total elsewhere. A few statements update or delete rows, so on a shared
 * database they alter what later statements read.
 */
#pragma once
// Statements of the program as its code builds them (the variable parts filled
// with sample values), and the rows they run on in the program's own tables.

namespace statements {

// A plain aggregate of two pointers to string literals, which live for the whole program, so
// nothing is owned or freed and the table can be constexpr. Entries are filled by position, label
// first and SQL second. Both fields have the same type, so a swapped pair would still compile.
struct RealStatement {
    // Label for picking out one statement or naming it in a message. The labels in the table are
    // all distinct, but the compiler does not enforce that, so check for a duplicate when adding
    // one. They use lower-case letters and underscores only, which also keeps them usable as parts
    // of test names.
    const char *name;
    // One statement in the Access dialect: & joins text, * is the LIKE wildcard, True is stored as
    // -1, and iif, Val and DateValue are engine functions. Long statements are split into adjacent
    // literals that C++ joins with nothing between them, so each break needs its own space, as in
    // "ON " followed by "dbupr.indoso". A '\t' inside the SQL is already a real tab when the
    // engine reads it, whereas Chr(9) is left for the engine to evaluate. Uneven spacing, such as
    // "1 =1" or a bracket directly before ORDER, is input the parser must accept.
    const char *sql;
};

// Rows the checks of chosen statements expect. Day numbers: 45427 = 15.05.2024,
// 45444 = 01.06.2024, 45413 = 01.05.2024.
inline constexpr const char *kSeed[] = {
    "INSERT INTO dboko (Miesiac, Rok, Nazwa) VALUES"
    " (4, 2024, 'Kwiecień 2024'), (5, 2024, 'Maj 2024'), (12, 2023, 'Grudzień 2023')",
    "INSERT INTO dboso (Indoso, Imie, Nazwisko, Aktywny, Admin, Haslo, Indkom) VALUES"
    " ('AB', 'Anna', 'Bąk', -1, 0, 'x', NULL), ('CD', 'Cezary', 'ćma', -1, -1, 'y', NULL),"
    " ('EF', 'Ewa', 'Zając', -1, 0, 'z', NULL), ('GH', 'Gerard', 'Łoś', 0, 0, 'w', NULL)",
    "INSERT INTO dbupr (Indoso, Indprg, Poziom) VALUES ('AB', 'QV', 'E+W'), ('EF', 'XX', 'P')",
    "INSERT INTO dbprg (Indprg, Nazwa, VerMajor, VerMinor) VALUES ('QV', 'Vendro', 2, 22)",
    "INSERT INTO dbfir (Naglowek1, Naglowek2, Naglowek3, NIP, NIPU, Logo) VALUES"
    " ('Firma', NULL, NULL, '123', NULL, x'0102')",
    "INSERT INTO dbpar (Indpar, Wartosc) VALUES ('Okres', '5.2024')",
    "INSERT INTO dblnk (Tablica, Rejestr, Numer, Nazwa) VALUES ('ZADOK', 1, 'Z/1', 'skan.jpg')",
    "INSERT INTO swrsp (Indrsp, Nazwa, PodstawaVAT, SposobVAT) VALUES"
    " (1, 'Sprzedaż krajowa', 'N', 'P'), (2, 'eksport', 'N', 'P'), (3, 'Apteka', 'B', 'P')",
    "INSERT INTO swrza (Indrza, Nazwa, Rodzaj) VALUES (1, 'Zakupy VAT', 'V'), (2, 'Koszty', 'K'), (3, 'robocze', 'V')",
    "INSERT INTO swfpl (Indfpl, Nazwa, BezTerminu, AutoRozlicz) VALUES (1, 'Gotówka', -1, -1), (2, 'Przelew', 0, 0)",
    "INSERT INTO swgko (Indgko, Nazwa) VALUES (1, 'Odbiorcy'), (2, 'dostawcy')",
    "INSERT INTO swgpr (Indgpr, Nazwa, Rodzaj, Indwks, EdycjaNazwy, EdycjaJm) VALUES"
    " (1, 'Towary', 'Towary', 'T1', 0, 0), (2, 'Usługi', 'Usługi', NULL, -1, -1)",
    "INSERT INTO swvat (Indvat, Nazwa, Wartosc) VALUES ('23', '23%', 23), ('8', '8%', 8), ('zw', 'zwolniony', 0)",
    "INSERT INTO swwks (Indprg, Indwks, Nazwa) VALUES"
    " ('VJ', 'T1', 'Towary handlowe'), ('JV', 'K1', 'Koszty biura'), ('J2', 'M1', 'Media')",
    "INSERT INTO swsds (Indsds, Nazwa, Tresc) VALUES (1, 'Stopka', 'Dziękujemy')",
    "INSERT INTO swkom (Indkom, Nazwa) VALUES (1, 'Biuro')",
    "INSERT INTO swkla (Lp, Indksp, Symksp, Nazwa, Uwagi) VALUES (3, 'PKWiU', '10.1', 'Mięso', NULL)",
    "INSERT INTO swstz (Indstz, Nazwa) VALUES (1, 'Nowe')",
    "INSERT INTO swspd (Indspd, Nazwa) VALUES (1, 'Kurier')",
    "INSERT INTO swkon (Indkon, Aktywny, Indgko, SymIde, NumIde, Symbol, Nazwa, Kod, Miejscowosc, Email, RachLk, RachBank,"
    " Rachunek) VALUES (1, -1, 1, 'NIP', '1234567890', 'ŁÓDŹ', 'łódzka Spółka', '90-001', 'Łódź', 'a@b.pl', '12', '1020',"
    " '3333'), (2, -1, 2, 'NIP', '5550001111', 'KRAK', 'Abc Kraków', '30-001', 'Kraków', NULL, NULL, NULL, NULL)",
    "INSERT INTO swpko (Indpko, Indkon, Stanowisko, Imie, Nazwisko, Telefon, Email) VALUES"
    " (1, 1, 'Prezes', 'Jan', 'Nowak', NULL, 'jan@b.pl')",
    "INSERT INTO swpro (Indpro, Aktywny, Indgpr, Symbol, Nazwa, Indjed, Indvat, Cenanet, Cenabr) VALUES"
    " (1, -1, 1, 'T-1', 'Śruba', 'szt', '23', 10, 12.3), (2, -1, 2, 'U-1', 'Montaż', 'godz', '8', 100, 108)",
    "INSERT INTO fadok (Indrsp, Inddok, Numer, Datawyst, Indkon, Nazkon, WartNetto, WartVAT, WartBrutto, Zaplacono,"
    " TerDni, TerData, Indfpl, Indsds, Miesiac, Rok, Wskzam) VALUES"
    " (1, 'FVAT', '9/05/2024', 45427, 1, 'łódzka Spółka', 100, 23, 123, 23, 14, 45441, 1, 1, 5, 2024, 0),"
    " (1, 'FVAT', '10/05/2024', 45428, 2, 'Abc Kraków', 200, 16, 216, 216, 7, 45435, 2, NULL, 5, 2024, 0),"
    " (1, 'KFVAT', '1/04/2024', 45390, 1, 'łódzka Spółka', -10, -2.3, -12.3, 0, 0, 45390, 1, NULL, 4, 2024, -1),"
    " (2, 'SPROF', '1/05/2024', 45427, 2, 'Abc Kraków', 50, 0, 50, 0, 0, 45427, 2, NULL, 5, 2024, 0)",
    "INSERT INTO fapoz (Indrsp, Numer, Pozycja, WskKor, Inddok, Datawyst, Indpro, Symbol, Nazwa, Ilosc, Indjed, Cenanet,"
    " Cenabr, WartNetto, WartVAT, WartBrutto, Indvat, Indwks, Miesiac, Rok) VALUES"
    " (1, '9/05/2024', 1, 0, 'FVAT', 45427, 1, 'T-1', 'Śruba', 10, 'szt', 10, 12.3, 100, 23, 123, '23', 'T1', 5, 2024),"
    " (1, '10/05/2024', 1, 0, 'FVAT', 45428, 2, 'U-1', 'Montaż', 2, 'godz', 100, 108, 200, 16, 216, '8', NULL, 5, 2024),"
    " (1, '1/04/2024', 1, -1, 'KFVAT', 45390, 1, 'T-1', 'Śruba', -2, 'szt', 10, 12.3, -20, -4.6, -24.6, '23', 'T1', 4, 2024),"
    " (1, '1/04/2024', 1, 0, 'KFVAT', 45390, 1, 'T-1', 'Śruba', 1, 'szt', 10, 12.3, 10, 2.3, 12.3, '23', 'T1', 4, 2024),"
    " (1, '1/04/2024', 2, -1, 'KFVAT', 45390, 2, 'U-1', 'Montaż', -1, 'godz', 100, 108, -100, -8, -108, '8', NULL, 4, 2024),"
    " (1, '1/04/2024', 2, 0, 'KFVAT', 45390, 2, 'U-1', 'Montaż', 1, 'godz', 100, 108, 100, 8, 108, '8', NULL, 4, 2024)",
    "INSERT INTO zadok (Indrza, Numer, Data, Ksiega, RejVAT, MiesVAT, RokVAT, Indwks, Indwks2, Inddok, Numdok, Datawyst,"
    " Dotyczy, Wymwyj, Zalacznik, WartNetto, WartVAT, WartBrutto, Indwal, Indkon, Nazkon, Zaplacono, TerPlat, Indfpl,"
    " Indkom, Miesiac, Rok, Wskzam) VALUES"
    " (1, '1', 45427, -1, -1, 5, 2024, 'K1', NULL, 'FZ', 'A/1', 45420, 'paliwo', 0, 1, 100, 23, 123, 'PLN', 2, 'Abc Kraków',"
    " 0, 45441, 2, 1, 5, 2024, 0),"
    " (1, '2', 45428, -1, 0, NULL, NULL, NULL, 'M1', 'FZ', 'B/7', 45421, 'Paliwo', -1, 0, 50, 11.5, 61.5, 'PLN', 1,"
    " 'łódzka Spółka', 61.5, 45435, 1, NULL, 5, 2024, 0),"
    " (1, '10', 45429, -1, -1, 5, 2024, 'K1', NULL, 'FZ', 'C/2', 45422, 'czynsz', 0, 0, 1000, 230, 1230, 'PLN', 2,"
    " 'Abc Kraków', 0, 45460, 2, NULL, 5, 2024, 0),"
    " (2, '1', 45400, 0, 0, NULL, NULL, NULL, NULL, 'RACH', 'K/1', 45399, 'opłata', 0, 0, 30, 0, 30, 'PLN', 2, 'Abc Kraków',"
    " 30, 45410, 1, NULL, 4, 2024, 0)",
    "INSERT INTO zapoz (Indrza, Numer, Data, Inddok, Indvat, WartNetto, WartVAT, WartBrutto, Uwagi, RejVAT, MiesVAT, RokVAT, Miesiac, Rok) VALUES"
    " (1, '1', 45427, 'FZ', '23', 100, 23, 123, NULL, -1, 5, 2024, 5, 2024),"
    " (1, '2', 45428, 'FZ', '23', 50, 11.5, 61.5, NULL, 0, NULL, NULL, 5, 2024),"
    " (1, '10', 45429, 'FZ', '23', 1000, 230, 1230, NULL, -1, 5, 2024, 5, 2024)",
    "INSERT INTO zmdok (Indrzm, Inddok, Numer, Datawyst, Indkon, Nazkon, Wartosc, Indspd, Indstz, Miesiac, Rok, Wskzam)"
    " VALUES (1, 'ZAM', '1/2024', 45427, 1, 'łódzka Spółka', 500, 1, 1, 5, 2024, 0)",
};

// Val sorts by the leading number, so '10/05/2024' ranks above '9/05/2024', which text order would
// reverse. Periods are padded before comparing: month 4 of 2024 becomes '202404'. In
// document_printout_differences, position 1 sums to -2*10 + 1*10 = -10 and is kept, while position
// 2 gives -100 + 100 = 0 at both prices and is dropped. LIKE 'Ł*' finds 'łódzka Spółka' only if
// case folding covers Polish letters. balance_sales_total leaves out SPROF and nets 100 + 200 - 10
// = 290. Statements using Date() give results that depend on the day they run.
inline constexpr RealStatement kRealStatements[] = {
    {"period_list",
     "SELECT miesiac & '.' & rok, Right('0' & miesiac & '.' & rok,7) FROM dboko ORDER BY rok DESC, miesiac DESC"},
    {"period_dictionary",
     "SELECT miesiac & '.' & rok, miesiac & '.' & rok & Chr(9)  & nazwa FROM dboko ORDER BY rok DESC, miesiac DESC"},
    {"sales_registers", "SELECT indrsp, nazwa FROM swrsp ORDER BY nazwa"},
    {"registers_excluded", "SELECT indrsp, nazwa FROM swrsp WHERE Indrsp NOT IN (3,7) ORDER BY nazwa"},
    {"payment_form", "SELECT BezTerminu, AutoRozlicz FROM swfpl WHERE indfpl = 1"},
    {"login_user",
     "SELECT dboso.imie, dboso.nazwisko, dbupr.Poziom, dboso.Haslo FROM dbupr RIGHT JOIN dboso ON dbupr.indoso = dboso.indoso "
     "WHERE dboso.Aktywny = True AND dboso.Indoso = 'AB' AND ( dboso.Admin = True Or dbupr.indprg = 'QV' ) "},
    {"login_list",
     "SELECT dboso.indoso, dboso.indoso & '\t' & dboso.nazwisko & ' ' & dboso.imie FROM dbupr RIGHT JOIN dboso ON "
     "dbupr.indoso = dboso.indoso WHERE dboso.Aktywny = True AND ( dboso.Admin = True Or dbupr.indprg = 'QV' ) ORDER BY "
     "dboso.Nazwisko, dboso.Imie "},
    {"program_users",
     "SELECT dboso.indoso, dboso.indoso & iif(dboso.Admin,'(A)','') & '\t' & dboso.nazwisko & ' ' & dboso.imie FROM dbupr "
     "RIGHT JOIN dboso ON dbupr.indoso = dboso.indoso WHERE dboso.Aktywny = True AND ( dboso.Admin = True Or "
     "dbupr.indprg = 'QV' ) ORDER BY dboso.Nazwisko, dboso.Imie "},
    {"all_users",
     "SELECT indoso, indoso & iif(dboso.Admin,'(A)','') & Chr(9) & nazwisko & ' ' & imie FROM dboso ORDER BY nazwisko, imie"},
    {"database_users",
     "SELECT indoso, indoso & Chr(9) & nazwisko & ' ' & imie FROM dboso WHERE Aktywny = True And Admin = False ORDER BY nazwisko, imie"},
    {"dictionary_group", "SELECT indgko, 'Grupy kontrahentów / ' & nazwa FROM swgko ORDER BY nazwa "},
    {"open_months",
     "SELECT  fadok.miesiac & '.' & fadok.rok, fadok.miesiac & '.' & fadok.rok & ' - ' & dboko.nazwa & ' [' & count(*) & ']' "
     "FROM dboko, fadok WHERE dboko.rok = fadok.rok AND dboko.miesiac = fadok.miesiac And fadok.wskzam = False GROUP BY "
     "dboko.nazwa, fadok.miesiac, fadok.rok ORDER BY fadok.rok, fadok.miesiac"},
    {"close_month", "UPDATE fadok SET wskzam = True WHERE Rok = 2024 And Miesiac = 5 "},
    {"reopen_month", "UPDATE zadok SET wskzam = False WHERE Rok = 2024 And Miesiac = 5 "},
    {"subject_hints", "SELECT Top 2 Dotyczy, count(*) FROM zadok WHERE indrza = 1 GROUP by Dotyczy ORDER BY 2 DESC"},
    {"last_number_month",
     "SELECT numer AS [ost_numer], datawyst As [ost_data] FROM fadok WHERE indrsp = 1 And Miesiac = 5 And Rok = 2024 "
     "ORDER BY Val(Numer) DESC "},
    {"last_number_register",
     "SELECT numer AS [ost_numer], data As [ost_data] FROM zadok WHERE indrza = 1 ORDER BY Rok DESC, Miesiac DESC, Val(Numer) DESC "},
    {"numbers_of_month",
     "SELECT numer FROM fadok WHERE indrsp = 1 And rok = 2024 And miesiac = 5 ORDER BY Val(Numer) "},
    {"renumber_purchases", "SELECT * FROM zadok WHERE indrza = 1 ORDER BY rok, Miesiac, Val(Numer) "},
    {"other_working_registers", "SELECT indrza, nazwa FROM swrza WHERE indrza <> 1 And rodzaj = 'V' ORDER BY nazwa"},
    {"move_attachments",
     "UPDATE dblnk SET rejestr = 3, numer = 'R/1' WHERE tablica = 'ZADOK' And rejestr = 1 And Numer = 'Z/1' "},
    {"logo_clear", "UPDATE dbfir Set Logo = Null"},
    {"delete_symbol", "DELETE FROM swkla WHERE lp = 3"},
    {"delete_register_lines", "DELETE FROM fapoz WHERE Indrsp = 2"},
    {"parameter", "SELECT * FROM dbpar WHERE indpar = 'Okres'"},
    {"product_rate",
     "SELECT swpro.indvat, swvat.wartosc FROM swpro, swvat WHERE swpro.indpro = 1 And swpro.indvat = swvat.indvat "},
    {"sales_documents",
     "SELECT fadok.Indrsp, fadok.Inddok, fadok.Numer, fadok.Datawyst, fadok.Datasprz, fadok.Indkon, swkon.Symbol, "
     "fadok.Idekon, fadok.Nazkon, fadok.Adrkon, fadok.WartNetto, fadok.WartVAT, fadok.WartBrutto, 'PLN' As [pln], "
     "fadok.WartNettoWal, fadok.WartVATWal, fadok.WartBruttoWal, fadok.Indwal, fadok.Kurs, fadok.Zaplacono, "
     "fadok.WartBrutto - fadok.Zaplacono As [DoZaplaty], fadok.TerDni, fadok.TerPlat, iif(DoZaplaty > 0, Date() -  "
     "fadok.TerData, null) As [Poter], swfpl.Nazwa, fadok.TerData, fadok.Datazaplaty, fadok.Podstawa, fadok.Wydane, "
     "fadok.Uwagi, fadok.Indsds, fadok.Miesiac, fadok.Rok, fadok.Indoso, fadok.Wskzam, fadok.Indrch FROM fadok, swkon, "
     "swfpl WHERE fadok.Indkon = swkon.Indkon And fadok.Indfpl = swfpl.Indfpl AND fadok.indrsp = 1  AND swkon.nazwa LIKE "
     "'Ł*' AND fadok.miesiac = 5 AND fadok.rok = 2024 And ( fadok.datawyst  >= DateValue('06.09.2000') ) ORDER BY "
     "fadok.rok DESC, fadok.miesiac DESC, Val(fadok.numer) DESC "},
    {"sales_documents_sum",
     "SELECT null, count(*), null, null, null, null, null, null, null, null, sum(fadok.WartNetto), sum(fadok.WartVAT), "
     "sum(fadok.WartBrutto), Null, sum(fadok.WartNettoWal), sum(fadok.WartVATWal), sum(fadok.WartBruttoWal), Null, Null, "
     "sum(fadok.Zaplacono), sum(fadok.WartBrutto - fadok.Zaplacono), null, null, null, null, null, null, null, null, null, "
     "null, null, null, null, null, null FROM fadok, swkon, swfpl WHERE fadok.Indkon = swkon.Indkon And fadok.Indfpl = "
     "swfpl.Indfpl AND fadok.indrsp = 1  AND fadok.numer LIKE '1*' "},
    {"sales_lines",
     "SELECT Pozycja, iif(Wskkor, 'Było', 'Jest') As [Korekta], Indpro, Symbol, Nazwa, Ilosc, Indjed, Cenanet, WartNetto, "
     "Cenabr, Indvat, WartBrutto, WartVAT, Indksp, Symksp, Indwks FROM fapoz WHERE indrsp = 1 And Numer = '1/04/2024' "
     "ORDER BY Pozycja, WskKor DESC"},
    {"document_printout_differences",
     "SELECT fapoz.WskKor, fapoz.Pozycja, fapoz.Symbol, fapoz.Nazwa, CStr(Abs(fapoz.Ilosc)) As [AbsIlosc], fapoz.Indjed, "
     "fapoz.cenanet, fapoz.cenabr, fapoz.cenawal, fapoz.ilosc * fapoz.cenawal As [WartWal], fapoz.Indvat, fapoz.Indksp, "
     "fapoz.Symksp, fapoz.WartNetto, fapoz.WartVAT, fapoz.WartBrutto, fadok.Inddok, fadok.Numer, fadok.Datawyst, "
     "fadok.Datasprz, fadok.Indkon, fadok.Nazkon, fadok.Adrkon, fadok.Idekon, fadok.WartNetto, fadok.WartVAT, "
     "fadok.Wartbrutto, fadok.Indwal, fadok.Kurs, fadok.Terplat, fadok.Terdni, fadok.Odebral, fadok.Podstawa, "
     "fadok.Wydane, fadok.Uwagi, swsds.Tresc FROM fapoz INNER JOIN ( fadok LEFT JOIN swsds ON fadok.Indsds = swsds.Indsds "
     ") ON fapoz.indrsp = fadok.indrsp And fapoz.numer = fadok.numer WHERE fadok.indrsp = 1 And fadok.numer = '1/04/2024' "
     "And fapoz.Pozycja IN (SELECT fapoz.Pozycja FROM fapoz WHERE fapoz.indrsp = 1 And fapoz.numer = '1/04/2024' GROUP BY "
     "fapoz.Pozycja HAVING sum(fapoz.Ilosc*fapoz.Cenanet) <>  0 Or sum(fapoz.Ilosc * fapoz.Cenabr) <> 0) ORDER BY "
     "fapoz.Wskkor DESC, fapoz.Pozycja "},
    {"issue_note",
     "SELECT fapoz.Pozycja, fapoz.Symbol, fapoz.Nazwa, CStr(Abs(fapoz.Ilosc)) As [AbsIlosc], fapoz.Indjed, fadok.Numer, "
     "fadok.Datawyst, fadok.Datasprz, fadok.Indkon, fadok.Nazkon, fadok.Adrkon, fadok.Idekon, fadok.Uwagi FROM fapoz, fadok, "
     "swpro, swgpr WHERE fapoz.indrsp = fadok.indrsp And fapoz.numer = fadok.numer And fapoz.indpro = swpro.indpro And "
     "swpro.indgpr = swgpr.indgpr And swgpr.Rodzaj = 'Towary' And fapoz.wskkor = 0 And fapoz.indrsp = 1 And fapoz.numer = "
     "'1/04/2024' ORDER BY fapoz.Pozycja "},
    {"contractor_cards",
     "SELECT swkon.indkon, swkon.Aktywny, swgko.nazwa, swkon.SymIde, swkon.NumIde, swkon.Symbol, swkon.Nazwa, swkon.Kod, "
     "swkon.Miejscowosc, swkon.Ulica, swkon.NrDomu, swkon.Telefon, swkon.Faks, swkon.Email, swkon.Www, swkon.Bank, "
     "swkon.Rachunek, swkon.uwagi, swpko.Stanowisko, swpko.Imie, swpko.Nazwisko, swpko.Telefon, swpko.Email FROM swgko "
     "INNER JOIN ( swkon LEFT JOIN swpko ON swkon.Indkon = swpko.Indkon) ON swgko.indgko = swkon.indgko WHERE "
     "swkon.indgko = swgko.indgko ORDER BY swkon.Nazwa"},
    {"contractors",
     "SELECT swkon.indkon, swkon.Aktywny,  swgko.nazwa, swkon.SymIde, swkon.NumIde, swkon.Symbol, swkon.Nazwa, swkon.Kod, "
     "swkon.Miejscowosc, swkon.Ulica, swkon.NrDomu, swkon.Telefon, swkon.Faks, swkon.Email, swkon.Www, swkon.Uwagi, "
     "swkon.Bank, swkon.RachLk & ' ' & swkon.RachBank & ' ' & swkon.Rachunek As [Rachunek] FROM swkon, swgko WHERE "
     "swkon.indgko = swgko.indgko AND swkon.nazwa LIKE 'abc*' ORDER BY 7 ASC"},
    {"products",
     "SELECT swpro.indpro, swpro.Aktywny, swgpr.nazwa, swpro.Symbol, swpro.Numkat, swpro.Nazwa, swpro.indjed, "
     "swpro.indvat, swpro.cenanet, swpro.cenabr, swpro.cenazak, swpro.indksp, swpro.symksp FROM swpro, swgpr WHERE "
     "swpro.indgpr = swgpr.indgpr AND swpro.nazwa LIKE 'ś*' AND swpro.indgpr = 1 ORDER BY 6"},
    {"sales_by_document",
     "SELECT fadok.Indrsp, fadok.Inddok, fadok.Numer, fadok.Datawyst, fadok.Datasprz, fadok.Indkon, swkon.Symbol, "
     "fadok.Idekon, fadok.Nazkon, fadok.Adrkon, fadok.WartNetto, fadok.WartVAT, fadok.WartBrutto, fadok.Zaplacono, "
     "fadok.WartBrutto - fadok.Zaplacono As [DoZaplaty], fadok.TerDni, fadok.TerPlat, iif(DoZaplaty > 0, Date() -  "
     "fadok.TerData, null) As [Poter], swfpl.Nazwa, fadok.TerData, fadok.Datazaplaty, fadok.Podstawa, fadok.Wydane, "
     "fadok.Uwagi, fadok.Indsds, fadok.Miesiac, fadok.Rok, fadok.Indoso, fadok.Wskzam, fadok.Indrch FROM fadok, swkon, "
     "swfpl WHERE fadok.Indkon = swkon.Indkon And fadok.Indfpl = swfpl.Indfpl  And fadok.datawyst >= "
     "DateValue('01.05.2024') ORDER BY fadok.rok, fadok.miesiac, Val(fadok.numer)"},
    {"purchases_by_contractor",
     "SELECT zadok.Indrza, zadok.Numer, zadok.Data, zadok.Ksiega, zadok.RejVAT, CStr(zadok.MiesVAT) & '.' & "
     "CStr(zadok.RokVAT) As [okresVAT], zadok.Indwks, zadok.Inddok, zadok.Numdok, zadok.Datawyst, zadok.Datasprz, "
     "zadok.Dotyczy, zadok.WartNetto, zadok.WartVAT, zadok.WartBrutto, zadok.Indkon, swkon.Symbol, zadok.Nazkon, "
     "zadok.Zaplacono, zadok.WartBrutto - zadok.Zaplacono As [DoZaplaty], zadok.TerPlat, swfpl.Nazwa, zadok.Datazaplaty, "
     "zadok.ZatwMer, zadok.ZatwZap, zadok.Uwagi, zadok.Miesiac, zadok.Rok, zadok.Indoso, zadok.Wskzam, zadok.Indwal FROM "
     "swkon INNER JOIN ( zadok LEFT JOIN swfpl ON zadok.Indfpl = swfpl.Indfpl ) ON  zadok.Indkon = swkon.Indkon WHERE 1 = 1 "
     "ORDER BY zadok.rok, zadok.miesiac, Val(zadok.numer)"},
    {"purchases_by_document",
     "SELECT zadok.Indrza, zadok.Numer, zadok.Data, zadok.Ksiega, zadok.RejVAT, iif(zadok.RejVAT, CStr(zadok.MiesVAT) & "
     "'.' & CStr(zadok.RokVAT),'') As [okresVAT], zadok.Indwks, zadok.Indwks2, zadok.Inddok, zadok.Numdok, "
     "zadok.Datawyst, zadok.Datasprz, iif(zadok.Wymwyj, '(?) ','') & iif(zadok.Zalacznik>0, '(&) ','') & zadok.Dotyczy "
     "As [Dotyczy], zadok.WartNetto, zadok.WartVAT, zadok.WartBrutto, zadok.Indwal, zadok.Indkon, swkon.Symbol, "
     "zadok.Nazkon, zadok.Zaplacono, zadok.WartBrutto - zadok.Zaplacono As [DoZaplaty], zadok.TerPlat, iif(DoZaplaty > "
     "0, Date() -  zadok.TerPlat, null) As [Poter], swfpl.Nazwa, zadok.Datazaplaty, swkom.Nazwa, zadok.ZatwMer, "
     "zadok.ZatwZap, zadok.Uwagi, zadok.Miesiac, zadok.Rok, zadok.Indoso, zadok.Wskzam FROM swkom RIGHT JOIN ( swkon "
     "INNER JOIN ( zadok LEFT JOIN swfpl ON zadok.Indfpl = swfpl.Indfpl ) ON  zadok.Indkon = swkon.Indkon ) ON  "
     "swkom.Indkom = zadok.Indkom WHERE 1 =1  And zadok.Indrza = 1 ORDER BY zadok.rok, zadok.miesiac, Val(zadok.numer)"},
    {"sales_by_product",
     "SELECT fapoz.inddok, fapoz.datawyst, fapoz.numer, fapoz.Pozycja, swkon.Symbol, swkon.Nazwa, fapoz.Wskkor, "
     "fapoz.Indpro, fapoz.Symbol, fapoz.Nazwa, fapoz.Ilosc, fapoz.Indjed, fapoz.Cenanet, fapoz.Indvat, fapoz.cenabr, "
     "fapoz.Ilosc * fapoz.Cenabr As [WartBrutto], fapoz.WartVAT, fapoz.Ilosc * fapoz.Cenanet As [WartNetto], "
     "fapoz.Indksp, fapoz.Symksp, fapoz.indwks FROM fapoz, fadok, swkon, swpro WHERE fapoz.indrsp = fadok.indrsp And "
     "fapoz.numer = fadok.numer And fadok.indkon = swkon.indkon And fapoz.indpro = swpro.indpro ORDER BY fapoz.Rok DESC, "
     "fapoz.Miesiac DESC, Val(fapoz.Numer) DESC, fapoz.Pozycja DESC "},
    {"sales_by_marker",
     "SELECT fapoz.Rok, fapoz.Miesiac, Val(fapoz.Numer) AS [Lp], fapoz.inddok, fapoz.datawyst, fapoz.numer, "
     "fapoz.Pozycja, swkon.Symbol, swkon.Nazwa, fapoz.Wskkor, fapoz.Indpro, fapoz.Symbol, fapoz.Nazwa, fapoz.Ilosc, "
     "fapoz.Indjed, fapoz.Cenanet, fapoz.Indvat, fapoz.cenabr, fapoz.Ilosc * fapoz.Cenabr As [WartBrutto], fapoz.WartVAT, "
     "fapoz.Ilosc * fapoz.Cenanet As [WartNetto], fapoz.Indksp, fapoz.Symksp, fapoz.indwks, swwks.Nazwa FROM fapoz, "
     "fadok, swkon, swpro, swwks WHERE fapoz.indrsp = fadok.indrsp And fapoz.numer = fadok.numer And fadok.indkon = "
     "swkon.indkon And fapoz.indpro = swpro.indpro And fapoz.indwks = swwks.indwks And swwks.Indprg = 'VJ'  UNION SELECT "
     "fapoz.Rok, fapoz.Miesiac, Val(fapoz.Numer) AS [Lp], fapoz.inddok, fapoz.datawyst, fapoz.numer, fapoz.Pozycja, "
     "swkon.Symbol, swkon.Nazwa, fapoz.Wskkor, fapoz.Indpro, fapoz.Symbol, fapoz.Nazwa, fapoz.Ilosc, fapoz.Indjed, "
     "fapoz.Cenanet, fapoz.Indvat, fapoz.cenabr, fapoz.Ilosc * fapoz.Cenabr As [WartBrutto], fapoz.WartVAT, fapoz.Ilosc * "
     "fapoz.Cenanet As [WartNetto], fapoz.Indksp, fapoz.Symksp, Null, '(brak)' FROM fapoz, fadok, swkon, swpro WHERE "
     "fapoz.indrsp = fadok.indrsp And fapoz.numer = fadok.numer And fadok.indkon = swkon.indkon And fapoz.indpro = "
     "swpro.indpro And ( fapoz.indwks IS NULL OR fapoz.indwks = '') ORDER BY fapoz.rok, fapoz.miesiac, "
     "Val(fapoz.numer), fapoz.pozycja "},
    {"purchases_by_marker",
     "SELECT zadok.Rok, zadok.Miesiac, Val(zadok.Numer) AS [Lp], zadok.inddok, zadok.inddok, zadok.datawyst, "
     "zadok.numdok, swkon.Symbol, swkon.Nazwa, zadok.Dotyczy, iif(swrza.Rodzaj = 'V', zadok.WartNetto, zadok.WartBrutto) "
     "AS [WartNetto], zadok.WartVAT, zadok.WartBrutto, zadok.indwks, swwks.Nazwa FROM zadok, swkon, swwks, swrza WHERE "
     "zadok.indrza = swrza.indrza And zadok.indkon = swkon.indkon And zadok.indwks = swwks.indwks And swwks.Indprg = 'JV' "
     " UNION SELECT zadok.Rok, zadok.Miesiac, Val(zadok.Numer), zadok.inddok, zadok.inddok, zadok.datawyst, "
     "zadok.numdok, swkon.Symbol, swkon.Nazwa, zadok.Dotyczy, iif(swrza.Rodzaj = 'V', zadok.WartNetto, zadok.WartBrutto) "
     "AS [WartNetto], zadok.WartVAT, zadok.WartBrutto, Null, '(brak)' FROM zadok, swkon, swrza WHERE zadok.indrza = "
     "swrza.indrza And zadok.indkon = swkon.indkon And (zadok.indwks Is Null OR zadok.indwks = '')ORDER BY zadok.rok, "
     "zadok.miesiac, Val(zadok.numer) "},
    {"monthly_sales",
     "SELECT fadok.Rok, fadok.Miesiac, dboko.Nazwa, sum(fadok.WartNetto) As [SumaNetto], sum(fadok.WartVAT) As [SumaVAT], "
     "sum(fadok.WartBrutto) As [SumaBrutto] FROM fadok, dboko WHERE fadok.Miesiac = dboko.Miesiac And fadok.Rok = "
     "dboko.Rok GROUP BY fadok.Miesiac, fadok.Rok, dboko.Nazwa ORDER BY fadok.Rok, fadok.Miesiac"},
    {"sales_by_product_summary",
     "SELECT count(*) As [Liczba], fapoz.Symbol, fapoz.Nazwa, sum(fapoz.Ilosc) As [Ilosc], fapoz.Indjed, "
     "avg(fapoz.Cenanet) As [Cenanet],  fapoz.Indvat, avg(fapoz.cenabr) As Cenabr, sum(fapoz.Ilosc * fapoz.Cenanet) As "
     "[WartNetto], sum(fapoz.WartVAT) As [WartVAT], sum(fapoz.Ilosc * fapoz.Cenabr) As [WartBrutto] FROM fapoz, swpro, "
     "swgpr, fadok, swkon WHERE fapoz.Indrsp = fadok.Indrsp And fapoz.Numer = fadok.Numer And fapoz.Indpro = "
     "swpro.Indpro And swpro.Indgpr = swgpr.Indgpr And fadok.Indkon = swkon.Indkon And fapoz.Inddok <> 'SPROF' GROUP BY "
     "fapoz.Symbol, fapoz.Nazwa, fapoz.Indjed, fapoz.Indvat ORDER BY fapoz.Nazwa, fapoz.Indjed, fapoz.Indvat"},
    {"purchases_by_contractor_summary",
     "SELECT count(*) As [Liczba], swkon.Symbol, swkon.Nazwa, sum(zadok.WartNetto) As [WartNetto], sum(zadok.WartVAT) As "
     "[WartVAT], sum(zadok.WartBrutto) As [WartBrutto] FROM zadok, swkon WHERE zadok.Indkon = swkon.Indkon GROUP BY "
     "swkon.Symbol, swkon.Nazwa ORDER BY 1 "},
    {"purchase_note",
     "SELECT ' Zakupy wg rejestrów' As [Rodzaj], Cstr(zadok.Indrza) As [Rejestr], swrza.nazwa As [Nazwa], "
     "sum(zadok.WartNetto) As [SumaNetto], sum(zadok.WartVAT) As [SumaVAT], sum(zadok.WartBrutto) As [SumaBrutto] FROM "
     "zadok, swrza WHERE zadok.Indrza = swrza.Indrza  And zadok.Miesiac = 5 And zadok.Rok = 2024 GROUP BY zadok.Indrza, "
     "swrza.Nazwa UNION SELECT ' Zakupy wg wyróżników', zadok.Indwks, swwks.nazwa, sum(zadok.WartNetto) As [SumaNetto], "
     "sum(zadok.WartVAT) As [SumaVAT], sum(zadok.WartBrutto) As [SumaBrutto] FROM zadok LEFT JOIN swwks ON zadok.Indwks = "
     "swwks.Indwks WHERE (swwks.Indprg = 'JV' Or swwks.Indprg = Null )  And zadok.Miesiac = 5 And zadok.Rok = 2024 GROUP "
     "BY zadok.Indwks, swwks.Nazwa UNION SELECT 'Rejestr zakupów VAT', zapoz.Indvat, swvat.nazwa, sum(zapoz.WartNetto) "
     "As [SumaNetto], sum(zapoz.WartVAT) As [SumaVAT], sum(zapoz.WartBrutto) As [SumaBrutto] FROM zapoz, swvat WHERE "
     "zapoz.Indvat = swvat.Indvat  And zapoz.RejVAT = True AND zapoz.MiesVAT = 5 And zapoz.RokVAT = 2024 GROUP BY "
     "zapoz.Indvat, swvat.Nazwa UNION SELECT 'Wykaz zakupów nieujętych w rejestrze VAT za miesiąc', zadok.Numer & ' - [' "
     "& iif(MiesVat > 0, CStr(MiesVAT) & '.' & CStr(RokVAT), 'brak') & ']', zadok.dotyczy, zadok.WartNetto As "
     "[SumaNetto], zadok.WartVAT As [SumaVAT], zadok.WartBrutto As [SumaBrutto] FROM zadok WHERE zadok.RejVAT = False  "
     "And zadok.Miesiac = 5 And zadok.Rok = 2024 ORDER BY 1, 2, 3"},
    {"sales_note",
     "SELECT ' Sprzedaż wg rejestrów' As [Rodzaj], Cstr(fapoz.Indrsp) As [Rejestr], swrsp.nazwa As [Nazwa], "
     "sum(fapoz.WartNetto) As [SumaNetto], sum(fapoz.WartVAT) As [SumaVAT], sum(fapoz.WartBrutto) As [SumaBrutto] FROM "
     "fapoz, swrsp WHERE fapoz.Indrsp = swrsp.Indrsp And fapoz.inddok <> 'SPROF'  And fapoz.Indrsp = 1 And "
     "fapoz.Miesiac = 5 And fapoz.Rok = 2024 GROUP BY fapoz.Indrsp, swrsp.Nazwa UNION SELECT ' Sprzedaż wg wyróżników', "
     "fapoz.Indwks, swwks.nazwa, sum(fapoz.WartNetto) As [SumaNetto], sum(fapoz.WartVAT) As [SumaVAT], "
     "sum(fapoz.WartBrutto) As [SumaBrutto] FROM fapoz LEFT JOIN swwks ON fapoz.Indwks = swwks.Indwks WHERE "
     "(swwks.Indprg = 'VJ' Or swwks.Indprg = Null ) And fapoz.inddok <> 'SPROF'  And fapoz.Indrsp = 1 And fapoz.Miesiac "
     "= 5 And fapoz.Rok = 2024 GROUP BY fapoz.Indwks, swwks.Nazwa UNION SELECT 'Rejestr sprzedaży VAT', fapoz.Indvat, "
     "swvat.nazwa, sum(fapoz.WartNetto) As [SumaNetto], sum(fapoz.WartVAT) As [SumaVAT], sum(fapoz.WartBrutto) As "
     "[SumaBrutto] FROM fapoz, swvat WHERE fapoz.Indvat = swvat.Indvat And fapoz.inddok <> 'SPROF'  And fapoz.Indrsp = 1 "
     "And fapoz.Miesiac = 5 And fapoz.Rok = 2024 GROUP BY fapoz.Indvat, swvat.Nazwa ORDER BY 1, 2, 3"},
    {"balance_sales_total",
     "SELECT sum(wartnetto), sum(wartvat), sum(wartbrutto) FROM fadok WHERE inddok <> 'SPROF'  And CStr(rok) & Right('0' "
     "& CStr(miesiac),2) >= '202404'  And CStr(rok) & Right('0' & CStr(miesiac),2) <= '202405'  "},
    {"balance",
     "SELECT 'A' As [Sekcja], 'Sprzedaż ogółem' As [Nazwa], '+' As [Operacja], sum(wartnetto) As [Netto], sum(wartvat) "
     "As [VAT], sum(wartbrutto) As [Brutto], '' As [Uwagi] FROM fadok WHERE inddok <> 'SPROF'  And CStr(rok) & "
     "Right('0' & CStr(miesiac),2) >= '202405'  UNION SELECT 'B', ' - w tym: ' & swrsp.Nazwa, '', sum(fapoz.wartnetto), "
     "sum(fapoz.wartvat), sum(fapoz.wartbrutto), '' FROM fapoz INNER JOIN swrsp ON fapoz.Indrsp = swrsp.Indrsp WHERE "
     "fapoz.inddok <> 'SPROF'  And CStr(fapoz.rok) & Right('0' & CStr(fapoz.miesiac),2) >= '202405'  GROUP BY 1, "
     "swrsp.Nazwa UNION SELECT 'C', 'Zakupy, wydatki ogółem', '-', sum(wartnetto), sum(wartvat), sum(wartbrutto), '' "
     "FROM zadok WHERE 1 = 1  And CStr(rok) & Right('0' & CStr(miesiac),2) >= '202405'  UNION SELECT 'E', 'DOCHÓD ZE "
     "SPRZEDAŻY', '=', 150, 10.5, 160.5, '' FROM dbprg WHERE Indprg = 'QV' ORDER BY 1 ASC, 2"},
    {"years_list", "SELECT DISTINCT Rok, Rok FROM dboko ORDER BY rok DESC"},
    {"years_text", "SELECT DISTINCT Rok, CStr(Rok) FROM dboko ORDER BY Rok "},
    {"vat_rates", "SELECT indvat, indvat & Chr(9) & nazwa FROM swvat ORDER BY wartosc"},
    {"markers", "SELECT indwks, nazwa & ' (' & indwks & ')' FROM swwks WHERE Indprg = 'VJ' ORDER BY indwks"},
    {"orders",
     "SELECT swstz.Nazwa, zmdok.Indrzm, zmdok.Inddok, zmdok.Numer, zmdok.Datawyst, zmdok.Indrsp, zmdok.numrsp, "
     "zmdok.Dotyczy, zmdok.Indkon, swkon.Symbol, zmdok.Nazkon, zmdok.Adrkon, zmdok.Wartosc, zmdok.Terdost, swspd.Nazwa, "
     "zmdok.Uwagi, zmdok.Miesiac, zmdok.Rok, zmdok.Indoso, zmdok.Wskzam FROM zmdok, swkon, swspd, swstz WHERE "
     "zmdok.Indkon = swkon.Indkon And zmdok.Indspd = swspd.Indspd And zmdok.Indstz = swstz.Indstz AND zmdok.indrzm = 1 "
     "ORDER BY zmdok.rok DESC, zmdok.miesiac DESC, Val(zmdok.numer) DESC "},
    {"sales_picker",
     "SELECT fadok.Indrsp, fadok.Inddok, fadok.Numer, fadok.Datawyst, fadok.indkon, swkon.nazwa, fadok.WartNetto, "
     "fadok.WartBrutto, fadok.Zaplacono, fadok.terplat, fadok.Podstawa, fadok.Wydane, fadok.miesiac, fadok.rok FROM "
     "fadok, swkon WHERE fadok.indkon = swkon.indkon AND fadok.indrsp = 1 AND fadok.numer LIKE '9*' AND fadok.inddok = "
     "'FVAT' AND fadok.datawyst = DateValue('15.05.2024') ORDER BY 2"},
    {"purchase_lines_register",
     "SELECT zapoz.numer, zapoz.data, zapoz.inddok, zadok.Datawyst, zadok.Datasprz, zadok.Numdok, swkon.symbol, "
     "zadok.Dotyczy,  zapoz.WartNetto, zapoz.Indvat, zapoz.WartVAT, zapoz.WartBrutto, zadok.indwks, zapoz.Uwagi FROM "
     "zapoz, zadok, swkon WHERE zapoz.indrza = zadok.indrza And zapoz.numer = zadok.numer And zadok.indkon = "
     "swkon.indkon  AND zapoz.numer LIKE '1*' ORDER BY 1"},
    {"purchase_lines_sum",
     "SELECT count(*), null, null, null, null, null, null, 'RAZEM',  sum(zapoz.WartNetto), null, sum(zapoz.WartVAT), "
     "sum(zapoz.WartBrutto), null, null FROM zapoz, zadok, swkon WHERE zapoz.indrza = zadok.indrza And zapoz.numer = "
     "zadok.numer And zadok.indkon = swkon.indkon "},
    {"overdue_filter",
     "SELECT fadok.Numer, fadok.TerData FROM fadok WHERE fadok.indrsp = 1 And ( fadok.terdata < Date() Or fadok.wskzam "
     "= True ) And ( fadok.uwagi Is Null ) "},
};

} // namespace statements
