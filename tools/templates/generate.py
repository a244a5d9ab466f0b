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


def kinds_of(cols):
    """What each column shows: a field (the default), "running" (the total so far of its field)
    or "record" (the running record number)."""
    return [c[4] if len(c) > 4 else "field" for c in cols]


def list_template(name, title, paper, field_set, cols, totals=(), group=None, group_sections=None,
                  group_caption=None, subject="", subtitle=True, second_line=None, extra=(), report_totals=True):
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
    for (caption, field, x, w, align), kind in zip(placed, kinds_of(cols)):
        key = field.split(".")[-1]
        rect = (x + 30, 0, w - 60, ROW)
        if kind == "running":
            objects.append(obj(unique("sumNar" + key), "summary", "Section3", rect, field=field, align="right"))
        elif kind == "record":
            objects.append(obj(unique("numLp"), "record", "Section3", rect, align="right"))
        else:
            objects.append(obj(unique(prefix(field) + key), "field", "Section3", rect, field=field,
                               align=align or ("right" if field in MONEY else "left")))
    if second_line:
        # A second line of each record, its columns captioned in front of their values.
        sections.append({"name": "Section6", "role": "details", "height": ROW + 40})
        for caption, field, x, w, align in columns_at(second_line, width):
            key = field.split(".")[-1]
            objects.append(obj(unique("kol" + key), "text", "Section6", (x + 30, 0, 900, ROW), text=caption + ":",
                               font={"size": 7, "italic": True}))
            objects.append(obj(unique(prefix(field) + key), "field", "Section6", (x + 930, 0, w - 960, ROW),
                               field=field))
    if group:
        sections.append({"name": group_sections[1], "role": "groupFooter", "height": 320, "group": group})
        objects.append(obj(unique("lineGrupa"), "line", group_sections[1], (0, 20, width, 0)))
        objects.append(obj(unique("txtRazemGrupa"), "text", group_sections[1], (30, 40, 3000, ROW), text="Razem:",
                           font={"bold": True}))
        for (caption, field, x, w, align), kind in zip(placed, kinds_of(cols)):
            if field in totals and kind == "field":
                objects.append(obj(unique("sumGrupa" + field.split(".")[-1]), "summary", group_sections[1],
                                   (x + 30, 40, w - 60, ROW), field=field, align="right", font={"bold": True}))
    sections.append({"name": "Section4", "role": "reportFooter", "height": 360})
    if totals and report_totals:
        objects.append(obj("lineRazem", "line", "Section4", (0, 40, width, 0)))
        objects.append(obj("txtRazem", "text", "Section4", (30, 80, 3000, ROW), text="Razem:", font={"bold": True}))
        for (caption, field, x, w, align), kind in zip(placed, kinds_of(cols)):
            if field in totals and kind == "field":
                objects.append(obj(unique("sum" + field.split(".")[-1]), "summary", "Section4", (x + 30, 80, w - 60, ROW),
                                   field=field, align="right", font={"bold": True}))
    for section, section_objects in extra:
        sections.append(section)
        objects += section_objects(width)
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
      ("VAT", "VAT", 2), ("Brutto", "Brutto", 2)], {"report_totals": False}),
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


def totals_row(section, names_fields, placed_x, y=40, bold=True):
    """Summaries of a footer under their columns: (object name, field) by the field's column."""
    return [obj(name_, "summary", section, (placed_x[field][0] + 30, y, placed_x[field][1] - 60, ROW), field=field,
                align="right", font={"bold": bold}) for name_, field in names_fields]


RUNNING = [("Rok", "Rok", 1), ("Miesiąc", "Nazwa", 2), ("Netto", "SumaNetto", 2), ("VAT", "SumaVAT", 2),
           ("Brutto", "SumaBrutto", 2), ("Narastająco netto", "SumaNetto", 2, "right", "running"),
           ("Narastająco VAT", "SumaVAT", 2, "right", "running"),
           ("Narastająco brutto", "SumaBrutto", 2, "right", "running")]

CONTRACTOR_ADDRESS = [("Kod", "Kod", 1), ("Miejscowość", "Miejscowosc", 3), ("Ulica", "Ulica", 3),
                      ("Nr", "NrDomu", 1)]


def count_footer(section, label, field, name_):
    """A second report footer: how many rows the report holds."""
    def objects(width):
        return [obj("txt" + name_, "text", section, (30, 40, 3000, ROW), text=label, font={"bold": True}),
                obj("sum" + name_, "summary", section, (3030, 40, 1500, ROW), field=field, function="count",
                    align="right", font={"bold": True})]
    return {"name": section, "role": "reportFooter", "height": 320}, objects


MORE_LISTS = [
    ("rapSWKON3", "Kontrahenci", "A4", "R",
     [("NIP", "NumIde", 2), ("Nazwa", "swkon.Nazwa", 6), ("Telefon", "Telefon", 3), ("E-Mail", "Email", 3)],
     {"subtitle": False, "second_line": CONTRACTOR_ADDRESS}),
    ("rapSWKON4", "Kontrahenci", "A4<->", "R",
     [("NIP", "NumIde", 2), ("Nazwa", "swkon.Nazwa", 5), ("Kod", "Kod", 1), ("Miejscowość", "Miejscowosc", 2),
      ("Ulica", "Ulica", 2), ("Nr", "NrDomu", 1), ("Telefon", "Telefon", 2), ("E-Mail", "Email", 3)],
     {"subtitle": False, "second_line": [("Bank", "Bank", 1), ("Rachunek", "Rachunek", 2)]}),
    ("rapSPNAR2", "Sprzedaż narastająco", "A4<->", "M", RUNNING, {}),
    ("rapZANAR2", "Zakupy narastająco", "A4<->", "M", RUNNING, {}),
    ("rapGRPRO1", "Sumaryczne zestawienie sprzedaży wg produktów", "A4", "P",
     [("Nazwa produktu", "Nazwa", 6), ("Liczba sprzedaży", "Liczba", 2, "right"), ("Ilość", "Ilosc", 2, "right"),
      ("Jm", "Indjed", 1), ("Śr. cena netto", "Cenanet", 2), ("VAT", "Indvat", 1), ("Netto", "WartNetto", 2),
      ("VAT", "WartVAT", 2), ("Brutto", "WartBrutto", 2)],
     {"extra": [count_footer("Section7", "Liczba pozycji:", "Nazwa", "Pozycji")]}),
    ("rapGRKON1", "Sumaryczne zestawienie sprzedaży wg kontrahentów", "A4", "O",
     [("Symbol", "Symbol", 2), ("Nazwa kontrahenta", "Nazwa", 6), ("Liczba sprzedaży", "Liczba", 2, "right"),
      ("Wartość netto", "WartNetto", 2), ("VAT", "WartVAT", 2), ("Brutto", "WartBrutto", 2)],
     {"extra": [count_footer("Section7", "Liczba kontrahentów:", "Nazwa", "Kontrahentow")]}),
    ("rapZGKON1", "Sumaryczne zestawienie zakupówwg kontrahentów", "A4", "O",
     [("Symbol", "Symbol", 2), ("Nazwa kontrahenta", "Nazwa", 6), ("Liczba zakupów", "Liczba", 2, "right"),
      ("Wartość netto", "WartNetto", 2), ("VAT", "WartVAT", 2), ("Brutto", "WartBrutto", 2)],
     {"extra": [count_footer("Section7", "Liczba kontrahentów:", "Nazwa", "Kontrahentow")]}),
    ("rapSPPRO1", "Sprzedaż wg produktów", "A4", "G",
     [("Rodz.", "inddok", 1), ("Dokument", "numer", 2), ("Data", "datawyst", 2), ("Kontrahent", "swkon.Nazwa", 5),
      ("Ilość", "Ilosc", 2, "right"), ("j.m.", "Indjed", 1), ("Wartość netto", "WartNetto", 2)],
     {"group": "fapoz.Symbol", "group_sections": ("Section6", "Section7"), "group_caption": [("", "fapoz.Nazwa")]}),
    ("rapSPWYR1", "Sprzedaż wg wyróżników", "A4", "H",
     [("Rodz.", "inddok", 1), ("Dokument", "numer", 2), ("Kontrahent", "swkon.Nazwa", 5),
      ("Produkt", "fapoz.Nazwa", 4), ("Ilość", "Ilosc", 2, "right"), ("j.m.", "Indjed", 1),
      ("Wartość netto", "WartNetto", 2)],
     {"group": "indwks", "group_sections": ("Section6", "Section7"), "group_caption": [("", "swwks.Nazwa")]}),
    ("rapZAWYR1", "Zakupy wg wyróżników", "A4", "L",
     [("Rodz.", "inddok", 1), ("Dokument", "numdok", 3), ("Data", "datawyst", 2), ("Kontrahent", "swkon.Nazwa", 5),
      ("Dotyczy", "Dotyczy", 4), ("Wartość netto", "WartNetto", 2)],
     {"group": "indwks", "group_sections": ("Section6", "Section7"), "group_caption": [("", "swwks.Nazwa")]}),
    ("rapZAKON2", "Zakupy wg kontrahentów", "A4<->", "J",
     [("Rodz.", "Inddok", 1), ("Dokument", "Numdok", 3), ("Data", "Data", 2), ("Kontrahent", "Nazkon", 6),
      ("Brutto", "WartBrutto", 2), ("Zapłacono", "Zaplacono", 2), ("Do zapłaty", "DoZaplaty", 2),
      ("Termin", "TerPlat", 2)],
     {"group": "Symbol", "group_sections": ("Section8", "Section9")}),
]

NOTE_COLS = [("Symbol", "Rejestr", 2), ("Nazwa", "Nazwa", 5), ("Wartość netto", "SumaNetto", 2), ("VAT", "SumaVAT", 2),
             ("Brutto", "SumaBrutto", 2)]


def note_template(name, title, goods_and_services):
    """The monthly note: its rows grouped by the part of the note, each part totalled; the sales
    note adds goods, services and overall lines the fill step writes."""
    def closing(width):
        x = {c[1]: (c[2], c[3]) for c in columns_at(NOTE_COLS, width)}
        objects = []
        if goods_and_services:
            lines = [("Towary:", "tow", ["numNettow", "numVATtow", "numBrutow"]),
                     ("Usługi:", "usl", ["numNetusl", "numVATusl", "numBruusl"]),
                     ("Razem:", "0", ["sumNetto0", "sumVAT0", "sumBrutto0"])]
            for row, (caption, key, names) in enumerate(lines):
                y = 60 + row * ROW
                objects.append(obj("txtOpis" + key, "text", "Section8", (x["Nazwa"][0] + 30, y, x["Nazwa"][1] - 60, ROW),
                                   text=caption, font={"bold": True}))
                for name_, field in zip(names, ("SumaNetto", "SumaVAT", "SumaBrutto")):
                    objects.append(obj(name_, "text", "Section8", (x[field][0] + 30, y, x[field][1] - 60, ROW), text="",
                                       align="right", font={"bold": key == "0"}))
        objects.append(obj("uwaUwagi", "text", "Section8", (0, 60 + 3 * ROW + 60, width, ROW), text="", grow=True))
        return objects
    return list_template(name, title, "A4", "N", NOTE_COLS, totals=MONEY_TOTALS, group="Rodzaj",
                         group_sections=("Section6", "Section7"), report_totals=False,
                         extra=[({"name": "Section8", "role": "reportFooter", "height": 60 + 4 * ROW + 120}, closing)])


def special_template(name, title, paper, field_set, sections, body, subtitle=False, company_lines=3):
    """A template of its own layout under the shared report header, page header and page footer;
    body(width) gives its sections' objects."""
    width = WIDTH[paper]
    rh, rh_height = report_header(title, width, subtitle)
    ph, ph_height = page_header(width, company_lines)
    pf, pf_height = page_footer(width)
    heads = [{"name": "Section1", "role": "reportHeader", "height": rh_height},
             {"name": "Section2", "role": "pageHeader", "height": ph_height}]
    return {"name": name, "title": title, "subject": "", "paper": paper, "fieldSet": field_set,
            "sections": heads + sections + [{"name": "Section5", "role": "pageFooter", "height": pf_height}],
            "objects": rh + ph + body(width) + pf}


def product_pictures():
    """Products two to a row, each with its running number and a picture frame: the 100 picture
    objects stand in the same place, the handler fills the one of the product's number."""
    column = WIDTH["A4"] // 2
    height = 1900

    def body(width):
        s = "Section3"
        objects = [obj("boxProdukt", "box", s, (60, 60, column - 120, height - 120)),
                   obj("numLp", "record", s, (120, 120, 500, ROW), align="right", font={"bold": True}),
                   obj("txtSymbol", "field", s, (700, 120, column - 820, ROW), field="Symbol", font={"bold": True}),
                   obj("txtnumkat", "field", s, (700, 120 + ROW, column - 820, ROW), field="numkat"),
                   obj("txtNazwa", "field", s, (120, 120 + 2 * ROW, column - 240, 2 * ROW), field="swpro.Nazwa",
                       grow=True),
                   obj("kolCena", "text", s, (120, 120 + 4 * ROW, 1200, ROW), text="Cena netto:"),
                   obj("numCena", "field", s, (1320, 120 + 4 * ROW, 1500, ROW), field="cenanet", align="right"),
                   obj("txtJm", "field", s, (2880, 120 + 4 * ROW, 800, ROW), field="indjed")]
        picture = (column - 2000, 120 + 5 * ROW + 60, 1800, height - (120 + 5 * ROW + 60) - 120)
        objects += [obj("picRys%d" % n, "picture", s, picture) for n in range(1, 101)]
        objects += count_footer("Section6", "Liczba produktów:", "Symbol", "Produktow")[1](width)
        return objects
    return special_template("rapSWPRO3", "Produkty", "A4", "U",
                            [{"name": "Section3", "role": "details", "height": height, "columns": 2},
                             {"name": "Section4", "role": "reportFooter", "height": 120},
                             {"name": "Section6", "role": "reportFooter", "height": 320}], body)


def product_label():
    """A shop label per product: the name large, the symbol, and the gross price per unit."""
    height = 3600

    def body(width):
        s = "Section3"
        return [obj("boxWywieszka", "box", s, (0, 120, width, height - 240)),
                obj("txtNazwa", "field", s, (240, 300, width - 480, 1000), field="swpro.Nazwa", align="center",
                    grow=True, font={"size": 24, "bold": True}),
                obj("txtSymbol", "field", s, (240, 1400, width // 2 - 240, 300), field="Symbol", font={"size": 10}),
                obj("txtnumkat", "field", s, (width // 2, 1400, width // 2 - 240, 300), field="numkat", align="right",
                    font={"size": 10}),
                obj("kolCena", "text", s, (240, 2000, 3000, 400), text="Cena brutto:", font={"size": 14}),
                obj("numCenabr", "field", s, (3240, 1900, width - 6000, 900), field="cenabr", align="right",
                    font={"size": 36, "bold": True}),
                obj("txtZa", "text", s, (width - 2700, 2200, 500, 400), text="zł /", font={"size": 14}),
                obj("txtJm", "field", s, (width - 2200, 2200, 1900, 400), field="indjed", font={"size": 14}),
                obj("txtVat", "field", s, (240, 2900, 3000, 300), field="indvat", font={"size": 8})]
    return special_template("rapWIPRO1", "Wywieszka produktu", "A4", "U",
                            [{"name": "Section3", "role": "details", "height": height},
                             {"name": "Section4", "role": "reportFooter", "height": 120}], body)


def chart():
    """The yearly chart: the company in the page header, the chart in the report footer."""
    def body(width):
        return [obj("picWykres", "picture", "Section4", (0, 120, width, 8400))]
    return special_template("rapSPWYK2", "Zestawienia roczne", "A4<->", "E",
                            [{"name": "Section3", "role": "details", "height": 0},
                             {"name": "Section4", "role": "reportFooter", "height": 8640}], body, subtitle=True)


def envelope():
    """One envelope a page, laid on a landscape page: the outline (the preview's only), the sender's
    logo with the company lines to its right, the postage imprint and the address. The fill step
    sizes the outline and places the rest by the envelope format; this is the "#10" envelope."""
    width = WIDTH["A4<->"]
    s = "Section3"
    objects = [obj("rapPakiet", "text", "Section2", (0, 0, 3000, 0), text="Vendro", hidden=True),
               obj("rapFiltr", "text", "Section2", (0, 0, 3000, 0), text="", hidden=True),
               obj("rapIdent", "text", "Section2", (0, 0, 3000, 0), text="", hidden=True),
               # The header's last two lines have no place on an envelope; the styling still fills them.
               obj("nagRap4", "text", "Section2", (0, 0, 3000, 0), text="", hidden=True),
               obj("nagRap5", "text", "Section2", (0, 0, 3000, 0), text="", hidden=True),
               obj("Box1", "box", s, (0, 0, 13680, 5940)),
               obj("picLogo", "picture", s, (300, 300, 1600, 800))]
    objects += [obj("nagRap%d" % n, "text", s, (2100, 300 + (n - 1) * 240, 5000, 240), text="",
                    font={"size": 10 if n == 1 else 9, "bold": n == 1}) for n in range(1, 4)]
    objects += [obj("txtOplata", "text", s, (13680 - 3300, 300, 3000, 1000), text="", grow=True, hidden=True,
                    font={"size": 8}),
                obj("adrAdres", "text", s, (4560, 2970, 8047, 1800), embed=True, grow=True, font={"size": 13},
                    text="{swkon.Nazwa}\n{Ulica} {NrDomu}\n{Kod} {Miejscowosc}")]
    return {"name": "rapKOKON1", "title": "Wizytówka kontrahenta", "subject": "", "paper": "A4<->",
            "fieldSet": "T",
            "sections": [{"name": "Section1", "role": "reportHeader", "height": 0},
                         {"name": "Section2", "role": "pageHeader", "height": 0},
                         {"name": "Section3", "role": "details", "height": 11100, "newPageAfter": True},
                         {"name": "Section4", "role": "reportFooter", "height": 0},
                         {"name": "Section5", "role": "pageFooter", "height": 0}],
            "objects": objects}


def contractor_card():
    """A contractor's card: its data in the group's headers, one line per contact person, its
    remarks at the end. Section8 (bank, account, www) and Section10 (remarks) are the full card's."""
    group = "indkon"

    def body(width):
        half = width // 2
        def label(section, name_, text, x, y):
            return obj(name_, "text", section, (x, y, 1600, ROW), text=text, font={"italic": True})
        def value(section, name_, field, x, y, w, **extra):
            return obj(name_, "field", section, (x + 1600, y, w - 1600, ROW), field=field, **extra)
        o = [obj("txtNazwa", "field", "Section6", (0, 60, width, 300), field="swkon.Nazwa", grow=True,
                 font={"size": 12, "bold": True}),
             label("Section6", "kolSymbol", "Symbol:", 0, 400), value("Section6", "txtSymbol", "Symbol", 0, 400, half),
             label("Section6", "kolGrupa", "Grupa:", half, 400),
             value("Section6", "txtGrupa", "swgko.Nazwa", half, 400, half),
             label("Section6", "kolNIP", "NIP:", 0, 400 + ROW),
             value("Section6", "txtNumIde", "NumIde", 0, 400 + ROW, half),
             label("Section6", "kolAdres", "Adres:", 0, 400 + 2 * ROW),
             obj("adrKontrahent", "text", "Section6", (1600, 400 + 2 * ROW, width - 1600, ROW), embed=True,
                 text="{Kod} {Miejscowosc}, {Ulica} {NrDomu}"),
             label("Section7", "kolTelefon", "Telefon:", 0, 0),
             value("Section7", "txtTelefon", "swkon.Telefon", 0, 0, half),
             label("Section7", "kolFaks", "Faks:", half, 0), value("Section7", "txtFaks", "Faks", half, 0, half),
             label("Section7", "kolEmail", "E-mail:", 0, ROW),
             value("Section7", "txtEmail", "swkon.Email", 0, ROW, width),
             label("Section8", "kolWww", "WWW:", 0, 0), value("Section8", "txtWww", "Www", 0, 0, width),
             label("Section8", "kolBank", "Bank:", 0, ROW), value("Section8", "txtBank", "Bank", 0, ROW, width),
             label("Section8", "kolRachunek", "Rachunek:", 0, 2 * ROW),
             value("Section8", "txtRachunek", "Rachunek", 0, 2 * ROW, width),
             obj("tytOsoby", "text", "Section9", (0, 60, width, ROW), text="Osoby kontaktowe",
                 font={"bold": True}),
             obj("lineOsoby", "line", "Section9", (0, 60 + ROW, width, 0))]
        people = columns_at([("Stanowisko", "Stanowisko", 3), ("Imię", "Imie", 2), ("Nazwisko", "Nazwisko", 3),
                             ("Telefon", "swpko.Telefon", 3), ("E-mail", "swpko.Email", 4)], width)
        for caption, field, x, w, align in people:
            key = field.replace("swpko.", "Osoba").replace(".", "")
            o.append(obj("kol" + key, "text", "Section9", (x + 30, 80 + ROW, w - 60, ROW), text=caption,
                         font={"bold": True, "size": 7}))
            o.append(obj("txt" + key, "field", "Section3", (x + 30, 0, w - 60, ROW), field=field))
        o += [label("Section10", "kolUwagi", "Uwagi:", 0, 60),
              obj("uwaUwagi", "field", "Section10", (1600, 60, width - 1600, ROW), field="Uwagi", grow=True),
              obj("lineKoniec", "line", "Section10", (0, 60 + 2 * ROW, width, 0))]
        return o
    return special_template("rapWIKON1", "Wizytówka kontrahenta", "A4", "S",
                            [{"name": "Section6", "role": "groupHeader", "height": 400 + 3 * ROW, "group": group},
                             {"name": "Section7", "role": "groupHeader", "height": 2 * ROW, "group": group},
                             {"name": "Section8", "role": "groupHeader", "height": 3 * ROW, "group": group},
                             {"name": "Section9", "role": "groupHeader", "height": 100 + 2 * ROW, "group": group},
                             {"name": "Section3", "role": "details", "height": ROW},
                             {"name": "Section10", "role": "groupFooter", "height": 120 + 2 * ROW, "group": group},
                             {"name": "Section4", "role": "reportFooter", "height": 120}], body)


if __name__ == "__main__":
    for name, title, paper, field_set, cols, extra in LISTS + MORE_LISTS:
        write(list_template(name, title, paper, field_set, cols, totals=MONEY_TOTALS, **extra))
    for name, field_set, present, extra_names, gross in DOCUMENTS:
        write(doc_template(name, field_set, present, extra_names, gross))
    write(note_template("rapSPNOT1", "Nota księgowa sprzedaży", True))
    write(note_template("rapZANOT1", "Nota księgowa zakupów", False))
    for template in (product_pictures(), product_label(), chart(), envelope(), contractor_card()):
        write(template)
