#!/usr/bin/env python3
"""Writes the report template files of src/reports/templates from the layouts below.

Every template shares the page header (company lines, logo, banner, filter and identifier), the
report header with its title and the page footer; a family gives its columns (caption, field,
width in twips, alignment) and the totals its report and group footers show. Run it after
changing a layout: python3 tools/templates/generate.py
"""
import json
import pathlib

OUT = pathlib.Path(__file__).resolve().parents[2] / "src" / "reports" / "templates"
WIDTH = {"A4": 11186, "A4<->": 16118}
ROW = 240

MONEY = {"WartNetto", "WartVAT", "WartBrutto", "Zaplacono", "DoZaplaty", "SumaNetto", "SumaVAT", "SumaBrutto",
         "Netto", "VAT", "Brutto", "cenanet", "cenabr", "Cenanet", "Cenabr", "cenazak", "Expr1012",
         "fapoz.WartNetto", "fapoz.WartVAT", "fapoz.Wartbrutto", "fadok.WartNetto", "fadok.WartVAT",
         "fadok.Wartbrutto", "cenawal", "WartWal"}
DATES = {"Datawyst", "Datasprz", "datawyst", "Data", "data", "TerData", "Datazaplaty"}


def prefix(field):
    base = field.split(".")[-1]
    if field in MONEY:
        return "num"
    if field in DATES:
        return "dat"
    return "txt"


def obj(name, kind, section, rect, **extra):
    o = {"name": name, "kind": kind, "section": section, "rect": list(rect)}
    o.update(extra)
    return o


def page_header(width, company_lines=3):
    s = "Section2"
    objects = [obj("nagRap%d" % n, "text", s, (0, (n - 1) * 220, width - 2200, 220), text="",
                   font={"size": 10 if n == 1 else 8, "bold": n == 1}) for n in range(1, company_lines + 1)]
    objects += [
        obj("picLogo", "picture", s, (width - 1600, 0, 1600, 800)),
        obj("rapPakiet", "text", s, (width - 3800, 820, 3800, 180), text="Vendro", align="right", font={"size": 6}),
        obj("rapIdent", "text", s, (0, company_lines * 220 + 40, 3000, 180), text="", font={"size": 6}),
    ]
    return objects, max(1020, company_lines * 220 + 240)


def report_header(title, width, subtitle=True):
    s = "Section1"
    objects = [obj("tytRaport", "text", s, (0, 0, width, 360), text=title, align="center",
                   font={"size": 14, "bold": True})]
    if subtitle:
        objects.append(obj("ptyRejestr", "text", s, (0, 380, width, 240), text="", align="center",
                           font={"size": 10}))
    objects.append(obj("rapFiltr", "text", s, (0, 640, width, 220), text="", grow=True, font={"size": 7}))
    return objects, 900


def page_footer(width):
    s = "Section5"
    return [obj("lineStopka", "line", s, (0, 20, width, 0)),
            obj("datWydruku", "date", s, (0, 60, 3000, 200), font={"size": 7}),
            obj("rapStrona", "page", s, (width - 3000, 60, 3000, 200), align="right", font={"size": 7})], 300


def columns_at(cols, width):
    """Spreads the columns over the width: the widths given are shares."""
    total = sum(c[2] for c in cols)
    x = 0
    placed = []
    for caption, field, share, *rest in cols:
        w = int(width * share / total)
        placed.append((caption, field, x, w, rest[0] if rest else None))
        x += w
    return placed


def list_template(name, title, paper, field_set, cols, totals=(), group=None, group_sections=None,
                  group_caption=None, subject="", subtitle=True):
    width = WIDTH[paper]
    placed = columns_at(cols, width)
    rh, rh_height = report_header(title, width, subtitle)
    ph, ph_height = page_header(width)
    top = ph_height
    sections = [{"name": "Section1", "role": "reportHeader", "height": rh_height},
                {"name": "Section2", "role": "pageHeader", "height": top + 300}]
    objects = rh + ph
    used = set(o["name"] for o in objects)

    def unique(base):
        n, candidate = 1, base
        while candidate in used:
            n += 1
            candidate = "%s%d" % (base, n)
        used.add(candidate)
        return candidate

    objects.append(obj("boxNaglowek", "box", "Section2", (0, top, width, 280)))
    for caption, field, x, w, align in placed:
        key = field.split(".")[-1]
        objects.append(obj(unique("kol" + key), "text", "Section2", (x + 30, top + 40, w - 60, 220), text=caption,
                           align=align or ("right" if field in MONEY else "left"), font={"bold": True}))
    if group:
        head, foot = group_sections
        sections.append({"name": head, "role": "groupHeader", "height": 300, "group": group})
        objects.append(obj(unique("pty" + group.split(".")[-1]), "field", head, (0, 40, width, 240), field=group,
                           font={"size": 9, "bold": True}))
        if group_caption:
            for caption, field in group_caption:
                objects.append(obj(unique("txt" + field.split(".")[-1]), "field", head, (width // 2, 40, width // 2, 240),
                                   field=field, font={"size": 9, "bold": True}))
    sections.append({"name": "Section3", "role": "details", "height": ROW})
    for caption, field, x, w, align in placed:
        key = field.split(".")[-1]
        objects.append(obj(unique(prefix(field) + key), "field", "Section3", (x + 30, 0, w - 60, ROW), field=field,
                           align=align or ("right" if field in MONEY else "left")))
    if group:
        sections.append({"name": group_sections[1], "role": "groupFooter", "height": 320, "group": group})
        objects.append(obj(unique("lineGrupa"), "line", group_sections[1], (0, 20, width, 0)))
        objects.append(obj(unique("txtRazemGrupa"), "text", group_sections[1], (30, 40, 3000, ROW), text="Razem:",
                           font={"bold": True}))
        for caption, field, x, w, align in placed:
            if field in totals:
                objects.append(obj(unique("sumGrupa" + field.split(".")[-1]), "summary", group_sections[1],
                                   (x + 30, 40, w - 60, ROW), field=field, align="right", font={"bold": True}))
    sections.append({"name": "Section4", "role": "reportFooter", "height": 360})
    if totals:
        objects.append(obj("lineRazem", "line", "Section4", (0, 40, width, 0)))
        objects.append(obj("txtRazem", "text", "Section4", (30, 80, 3000, ROW), text="Razem:", font={"bold": True}))
        for caption, field, x, w, align in placed:
            if field in totals:
                objects.append(obj(unique("sum" + field.split(".")[-1]), "summary", "Section4", (x + 30, 80, w - 60, ROW),
                                   field=field, align="right", font={"bold": True}))
    pf, pf_height = page_footer(width)
    sections.append({"name": "Section5", "role": "pageFooter", "height": pf_height})
    objects += pf
    return {"name": name, "title": title, "subject": subject, "paper": paper, "fieldSet": field_set,
            "sections": sections, "objects": objects}


def write(template):
    text = json.dumps(template, ensure_ascii=False, indent=1)
    (OUT / (template["name"] + ".json")).write_text(text + "\n", encoding="utf-8")


DOC = ("Dokument", "Numer", 3)
SALES_DOC = [("Rodz.", "Inddok", 1), DOC, ("Data wyst.", "Datawyst", 2)]
AMOUNTS = [("Wart. netto", "WartNetto", 2), ("VAT", "WartVAT", 2), ("Wart. brutto", "WartBrutto", 2)]
PAID = [("Brutto", "WartBrutto", 2), ("Zapłacono", "Zaplacono", 2), ("Do zapłaty", "DoZaplaty", 2),
        ("Termin", "TerData", 2)]
MONEY_TOTALS = ("WartNetto", "WartVAT", "WartBrutto", "Zaplacono", "DoZaplaty", "SumaNetto", "SumaVAT",
                "SumaBrutto", "Netto", "VAT", "Brutto", "Expr1012")

LISTS = [
    ("rapFADOK1", "Kartoteka dokumentów sprzedaży", "A4", "C",
     SALES_DOC + [("Data sprz.", "Datasprz", 2)] + AMOUNTS, {}),
    ("rapFADOK2", "Kartoteka dokumentów sprzedaży", "A4<->", "C",
     SALES_DOC + [("Data sprz.", "Datasprz", 2), ("Kontrahent", "Nazkon", 6)] + AMOUNTS, {}),
    ("rapFADOK3", "Kartoteka dokumentów sprzedaży", "A4<->", "C",
     SALES_DOC + [("Data sprz.", "Datasprz", 2), ("Kontrahent", "Nazkon", 6)] + PAID, {}),
    ("rapFAPOZ1", "Kartoteka pozycji dokumentów sprzedaży", "A4", "F",
     [("Rodz.", "inddok", 1), ("Dokument", "numer", 2), ("Kontrahent", "swkon.Symbol", 2),
      ("Produkt", "Nazwa", 5), ("Ilość", "Ilosc", 1, "right"), ("Netto", "WartNetto", 2)], {}),
    ("rapFAPOZ2", "Kartoteka pozycji dokumentów sprzedaży", "A4", "F",
     [("Rodz.", "inddok", 1), ("Dokument", "numer", 2), ("Kontrahent", "swkon.Symbol", 2),
      ("Produkt", "Nazwa", 5), ("Ilość", "Ilosc", 1, "right"), ("Brutto", "WartBrutto", 2)], {}),
    ("rapZADOK1", "Kartoteka dokumentów zakupu", "A4", "I",
     [("Rodz.", "Inddok", 1), ("Dokument", "Numdok", 3), ("Data", "Data", 2)] + AMOUNTS, {}),
    ("rapZADOK2", "Kartoteka dokumentów zakupu", "A4<->", "I",
     [("Rodz.", "Inddok", 1), ("Dokument", "Numdok", 3), ("Data", "Data", 2), ("Kontrahent", "Nazkon", 6)]
     + AMOUNTS, {}),
    ("rapZADOK3", "Kartoteka dokumentów zakupu", "A4<->", "I",
     [("Rodz.", "Inddok", 1), ("Dokument", "Numdok", 3), ("Dotyczy", "Dotyczy", 5), ("Kontrahent", "Nazkon", 5)]
     + AMOUNTS, {}),
    ("rapZADOK5", "Kartoteka dokumentów zakupu", "A4<->", "I",
     [("Rodz.", "Inddok", 1), ("Dokument", "Numdok", 3), ("Kontrahent", "Nazkon", 6),
      ("Brutto", "WartBrutto", 2), ("Zapłacono", "Zaplacono", 2), ("Do zapłaty", "DoZaplaty", 2),
      ("Termin", "TerPlat", 2)], {}),
    ("rapZAPOZ1", "Kartoteka pozycji dokumentów zakupu", "A4", "K",
     [("Rodz.", "inddok", 1), ("Dokument", "Numdok", 3), ("Kontrahent", "symbol", 2), ("Dotyczy", "Dotyczy", 4),
      ("VAT", "Indvat", 1), ("Netto", "WartNetto", 2)], {}),
    ("rapZAPOZ2", "Kartoteka pozycji dokumentów zakupu", "A4", "K",
     [("Rodz.", "inddok", 1), ("Dokument", "Numdok", 3), ("Kontrahent", "symbol", 2), ("Dotyczy", "Dotyczy", 4),
      ("VAT", "Indvat", 1), ("Brutto", "WartBrutto", 2)], {}),
    ("rapSPNAR1", "Sprzedaż narastająco", "A4", "M",
     [("Rok", "Rok", 1), ("Miesiąc", "Nazwa", 3), ("Wartość netto", "SumaNetto", 2), ("VAT", "SumaVAT", 2),
      ("Brutto", "SumaBrutto", 2)], {}),
    ("rapZANAR1", "Zakupy miesięcznie", "A4", "M",
     [("Rok", "Rok", 1), ("Miesiąc", "Nazwa", 3), ("Wartość netto", "SumaNetto", 2), ("VAT", "SumaVAT", 2),
      ("Brutto", "SumaBrutto", 2)], {}),
    ("rapSPBIL1", "Bilans", "A4", "Q",
     [("Sekcja", "Sekcja", 1), ("Nazwa pozycji", "Nazwa", 5), ("", "Operacja", 1), ("Wartość netto", "Netto", 2),
      ("VAT", "VAT", 2), ("Brutto", "Brutto", 2)], {}),
    ("rapSWKON1", "Kontrahenci", "A4", "R",
     [("NIP", "NumIde", 2), ("Nazwa", "swkon.Nazwa", 5), ("Kod", "Kod", 1), ("Miejscowość", "Miejscowosc", 2),
      ("Ulica", "Ulica", 2), ("Nr", "NrDomu", 1)], {"subtitle": False}),
    ("rapSWKON2", "Kontrahenci", "A4<->", "R",
     [("NIP", "NumIde", 2), ("Nazwa", "swkon.Nazwa", 5), ("Kod", "Kod", 1), ("Miejscowość", "Miejscowosc", 2),
      ("Ulica", "Ulica", 2), ("Nr", "NrDomu", 1), ("Telefon", "Telefon", 2), ("Faks", "Faks", 2)],
     {"subtitle": False}),
    ("rapSWPRO1", "Produkty", "A4", "U",
     [("Symbol", "Symbol", 2), ("Nazwa", "swpro.Nazwa", 5), ("j.m.", "indjed", 1), ("Cena netto", "cenanet", 2),
      ("St.VAT", "indvat", 1), ("Cena brutto", "cenabr", 2)], {"subtitle": False}),
    ("rapSWPRO2", "Produkty", "A4", "U",
     [("Nr katal.", "numkat", 2), ("Nazwa", "swpro.Nazwa", 5), ("j.m.", "indjed", 1), ("Cena netto", "cenanet", 2),
      ("St.VAT", "indvat", 1), ("Cena brutto", "cenabr", 2)], {"subtitle": False}),
    ("rapSWKLA1", "Symbole klasyfikacji", "A4", "V",
     [("Klasyfikacja", "indksp", 2), ("Symbol", "symksp", 2), ("Nazwa", "nazwa", 6), ("Uwagi", "uwagi", 4)],
     {"subtitle": False}),
    ("rapSPKON1", "Sprzedaż wg kontrahentów", "A4", "D", SALES_DOC + AMOUNTS,
     {"group": "Symbol", "group_sections": ("Section6", "Section7"), "group_caption": [("", "Nazkon")]}),
    ("rapZAKON1", "Zakupy wg kontrahentów", "A4", "J",
     [("Rodz.", "Inddok", 1), ("Dokument", "Numdok", 3), ("Data", "Data", 2)] + AMOUNTS,
     {"group": "Symbol", "group_sections": ("Section6", "Section7"), "group_caption": [("", "Nazkon")]}),
    ("rapSPKON2", "Sprzedaż wg kontrahentów", "A4<->", "D",
     SALES_DOC + [("Kontrahent", "Nazkon", 6)] + PAID[:3] + [("Termin", "TerPlat", 2)],
     {"group": "Symbol", "group_sections": ("Section8", "Section9")}),
]


def doc_template(name, field_set, present, extra_names=(), gross=False):
    """A sales document: the document's header, its lines, the VAT table by rate, the totals, the
    amount in words, payment and signatures; the marks and the zloty VAT the fill step shows are
    hidden here."""
    width = WIDTH["A4"]
    goods_only = field_set == "B"
    sec = lambda n: "Section%d" % n
    objects, heights = [], {}

    def add(n, name_, kind, rect, **extra):
        if n in present:
            objects.append(obj(name_, kind, sec(n), rect, **extra))

    half = width // 2
    add(1, "tytDokument", "text", (0, 0, width, 360), text="Faktura VAT", align="center", font={"size": 14, "bold": True})
    add(1, "txtNumer", "field", (0, 380, width, 280), field="Numer", align="center", font={"size": 12, "bold": True})
    add(1, "tytDoDokumentu", "text", (0, 680, width, 220), text="", align="center")
    add(1, "tytDuplikat", "text", (0, 900, width, 220), text="", align="center", hidden=True, font={"bold": True})
    add(1, "rapOryginal", "text", (width - 2000, 0, 2000, 220), text="ORYGINAŁ", align="right", hidden=True)
    add(1, "rapKopia", "text", (width - 2000, 0, 2000, 220), text="KOPIA", align="right", hidden=True)
    add(1, "kolDatawyst", "text", (half, 1140, 2000, 220), text="Data wystawienia:")
    add(1, "datDatawyst", "field", (half + 2000, 1140, 2000, 220), field="Datawyst")
    add(1, "tytDatasprz", "text", (half, 1360, 2000, 220), text="Data sprzedaży:")
    add(1, "datDatasprz", "field", (half + 2000, 1360, 2000, 220), field="Datasprz")
    add(1, "opisDatasprz1", "text", (half + 2000, 1360, 2000, 220), text="", hidden=True)
    add(1, "opisDatasprz2", "text", (half + 2000, 1580, 2000, 220), text="", hidden=True)
    add(1, "kolNabywca", "text", (0, 1140, half - 200, 220), text="Nabywca:", font={"bold": True})
    add(1, "txtNazkon", "field", (0, 1360, half - 200, 220), field="Nazkon", grow=True)
    add(1, "txtAdrkon", "field", (0, 1580, half - 200, 220), field="Adrkon", grow=True)
    add(1, "txtIdekon", "field", (0, 1800, half - 200, 220), field="Idekon")
    if "tytMiejsce" in extra_names:
        add(1, "tytMiejsce", "text", (half, 1800, half, 220), text="")
        add(1, "rapBank", "text", (half, 2020, half, 220), text="", grow=True)
    add(1, "rapFiltr", "text", (0, 2040, half - 200, 200), text="", grow=True, font={"size": 7})
    heights[1] = 2300
    ph, heights[2] = page_header(width, 6)
    objects += ph

    if goods_only:
        cols = [("Lp", "Pozycja", 1, "right"), ("Symbol", "Symbol", 3), ("Nazwa", "Nazwa", 8),
                ("Ilość", "AbsIlosc", 2, "right"), ("j.m.", "Indjed", 1)]
    else:
        price = ("Cena brutto", "cenabr", 2, "right") if gross else ("Cena netto", "cenanet", 2, "right")
        cols = [("Lp", "Pozycja", 1, "right"), ("Symbol", "Symbol", 2), ("Nazwa", "Nazwa", 6),
                ("Ilość", "AbsIlosc", 2, "right"), ("j.m.", "Indjed", 1), price, ("VAT", "Indvat", 1),
                ("Netto", "fapoz.WartNetto", 2, "right"), ("VAT", "fapoz.WartVAT", 2, "right"),
                ("Brutto", "fapoz.Wartbrutto", 2, "right")]
    placed = columns_at(cols, width)
    add(6, "boxKolumny", "box", (0, 0, width, 280))
    for caption, field, x, w, align in placed:
        key = field.replace("fapoz.", "Poz").replace(".", "")
        add(6, "kol" + key, "text", (x + 30, 40, w - 60, 220), text=caption, align=align or "left", font={"bold": True})
        add(3, prefix(field) + key, "field", (x + 30, 0, w - 60, ROW), field=field, align=align or "left", grow=field == "Nazwa")
    heights[6], heights[3] = 300, ROW

    money_x = {c[1]: (c[2], c[3]) for c in placed}
    def money_row(n, y, names, fields=None, hidden=False, kind="field"):
        for column, name_ in zip(("fapoz.WartNetto", "fapoz.WartVAT", "fapoz.Wartbrutto"), names):
            x, w = money_x[column]
            extra = {"field": fields[names.index(name_)]} if kind == "field" else {"text": ""}
            add(n, name_, kind, (x + 30, y, w - 60, ROW), align="right", hidden=hidden, **extra)

    if not goods_only:
        add(4, "lineRazemPoz", "line", (0, 20, width, 0))
        add(4, "txtRazemPoz", "text", (money_x["Indvat"][0] - 2000, 60, 2000, ROW), text="Razem:", font={"bold": True})
        money_row(4, 60, ["numRazemNetto", "numRazemVAT", "numRazemBrutto"],
                  ["fadok.WartNetto", "fadok.WartVAT", "fadok.Wartbrutto"])
        heights[4] = 360
        vat_x = money_x["Indvat"]
        add(8, "kolStawka", "text", (vat_x[0] - 1000, 40, 1000 + vat_x[1], 220), text="Stawka VAT", font={"bold": True})
        money_row(8, 40, ["kolNetto", "kolVAT", "kolBrutto"], kind="text")
        add(8, "kolVATPLN", "text", (money_x["Symbol"][0], 40, 2400, 220), text="VAT w PLN", hidden=True)
        add(8, "boxVatPLN", "box", (money_x["Symbol"][0], 0, 2400, 300), hidden=True)
        heights[8] = 300
        for k in range(1, 6):
            n = 8 + k if 8 + k in present else 12
            y = 0 if n == 8 + k else (k - 1) * ROW
            add(n, "txtStawka%d" % k, "text", (vat_x[0] - 1000, y, 1000 + vat_x[1], ROW), text="")
            money_row(n, y, ["numNetto%d" % k, "numVAT%d" % k, "numBrutto%d" % k], kind="text")
            add(n, "numVATPLN%d" % k, "text", (money_x["Symbol"][0], y, 2400, ROW), text="", align="right", hidden=True)
            add(n, "linePLN%d" % k, "line", (money_x["Symbol"][0], y + ROW, 2400, 0), hidden=True)
            heights[n] = heights.get(n, 0) + ROW
        add(14, "lineRazem", "line", (0, 20, width, 0))
        add(14, "txtRazem", "text", (vat_x[0] - 1000, 60, 1000 + vat_x[1], ROW), text="Razem:", font={"bold": True})
        money_row(14, 60, ["numDokNetto", "numDokVAT", "numDokBrutto"], ["fadok.WartNetto", "fadok.WartVAT", "fadok.Wartbrutto"])
        add(14, "sumVATPLN", "text", (money_x["Symbol"][0], 60, 2400, ROW), text="", align="right", hidden=True)
        add(14, "linePLN0", "line", (money_x["Symbol"][0], 20, 2400, 0), hidden=True)
        add(14, "txtKurs", "text", (0, 360, 3000, ROW), text="", hidden=True)
        add(14, "numKurs", "field", (3000, 360, 1500, ROW), field="Kurs", hidden=True)
        heights[14] = 660
        add(15, "txtSlownie", "text", (0, 40, width, ROW), text="", grow=True, font={"bold": True})
        add(15, "rapPlatnosc", "text", (0, 300, width, ROW), text="", grow=True)
        heights[15] = 600
        add(16, "uwaStopka", "text", (0, 0, width, ROW), text="", grow=True, font={"size": 7})
        add(16, "uwaTresc", "field", (0, ROW, width, ROW), field="Tresc", grow=True, font={"size": 7})
        heights[16] = 2 * ROW
        add(17, "rapWystawil", "text", (0, 200, half, ROW), text="")
        add(17, "txtOdebral", "field", (half, 200, half, ROW), field="Odebral")
        heights[17] = 500
    else:
        heights[7] = heights[8] = ROW
        add(14, "lineRazem", "line", (0, 20, width, 0))
        heights[14] = 60
        heights[15] = ROW
    add(7, "uwaUwagi", "field", (0, 0, width, ROW), field="Uwagi", grow=True)
    add(18, "lineWystawil", "line", (400, 700, half - 800, 0))
    add(18, "lineOdebral", "line", (half + 400, 700, half - 800, 0))
    add(18, "tytWystawil", "text", (0, 740, half, 200), text="Podpis osoby upoważnionej do wystawienia",
        align="center", font={"size": 6})
    add(18, "tytOdebral", "text", (half, 740, half, 200), text="Podpis osoby upoważnionej do odbioru",
        align="center", font={"size": 6})
    heights[18] = 1000
    pf, heights[5] = page_footer(width)
    objects += pf
    roles = {1: "reportHeader", 2: "pageHeader", 3: "details", 5: "pageFooter"}
    order = [1, 2, 6, 3] + [n for n in (4, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18)] + [5]
    sections = [{"name": sec(n), "role": roles.get(n, "reportHeader" if n == 6 else "reportFooter"),
                 "height": heights.get(n, ROW)} for n in order if n in present]
    return {"name": name, "title": "Faktura VAT", "subject": "", "paper": "A4", "fieldSet": field_set,
            "sections": sections, "objects": objects}


DOCUMENTS = [
    ("rapDOKNP1", "A", set(range(1, 19)), (), False),
    ("rapDOKNS1", "A", set(range(1, 19)), (), False),
    ("rapDOKBP1", "A", set(range(1, 19)), (), True),
    ("rapDOKBS1", "A", set(range(1, 19)), (), True),
    ("rapDOKWD1", "A", set(range(1, 9)) | {12} | set(range(14, 19)), ("tytMiejsce",), False),
    ("rapDOKWD2", "A", set(range(1, 9)) | {12} | set(range(14, 19)), ("tytMiejsce",), False),
    ("rapDOKWZ1", "B", {1, 2, 3, 5, 6, 7, 8, 14, 15, 18}, (), False),
]

if __name__ == "__main__":
    for name, title, paper, field_set, cols, extra in LISTS:
        write(list_template(name, title, paper, field_set, cols, totals=MONEY_TOTALS, **extra))
    for name, field_set, present, extra_names, gross in DOCUMENTS:
        write(doc_template(name, field_set, present, extra_names, gross))
