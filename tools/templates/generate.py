#!/usr/bin/env python3
"""Writes the report template files of src/reports/templates from the layouts below.

Every template shares the page header (company lines, logo, banner, filter and identifier), the
report header with its title and the page footer; a family gives its columns (caption, field,
width in twips, alignment) and the totals its report and group footers show. Run it after
changing a layout: python3 tools/templates/generate.py; with --check it only tells whether the
committed files are what it writes (exit status 1 when not).
"""
import json
import pathlib
import sys

OUT = pathlib.Path(__file__).resolve().parents[2] / "src" / "reports" / "templates"
# The printable width a user's margins leave: 25 mm of margins (56.7 twips a millimetre) on A4
# paper (11906 x 16838 twips), upright or on its side. The standard margins leave more.
WIDTH = {"A4": 10488, "A4<->": 15420}
ROW = 240

MONEY = {"WartNetto", "WartVAT", "WartBrutto", "Zaplacono", "DoZaplaty", "SumaNetto", "SumaVAT", "SumaBrutto",
         "Netto", "VAT", "Brutto", "cenanet", "cenabr", "Cenanet", "Cenabr", "cenazak", "Expr1012",
         "fapoz.WartNetto", "fapoz.WartVAT", "fapoz.Wartbrutto", "fadok.WartNetto", "fadok.WartVAT",
         "fadok.Wartbrutto", "cenawal", "WartWal"}
# Prices print with as many decimals as they have, up to four; the exchange rate with four.
PRICES = {"cenanet", "cenabr", "cenawal", "Cenanet", "Cenabr", "cenazak", "cenanet1", "cenanet2", "cenanet3"}
PRICE_FORMAT = "#,##0.00##"
RATE_FORMAT = "#,##0.0000"
# The least width of a money column of a list: a total of many amounts of 99 999 999,99 fits.
MONEY_MIN = 1450
DATES = {"Datawyst", "Datasprz", "datawyst", "Data", "data", "TerData", "Datazaplaty"}


CAPTIONS = "captions"


def price_format(field):
    return {"format": PRICE_FORMAT} if field in PRICES else {}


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


BANNER_W, BANNER_TOP = 3800, 820


def page_header(width, company_lines=3):
    s = "Section2"
    # The first line, larger, takes a taller row so that the next one does not touch it.
    # Lines beside the logo end before it; the lower ones, level with the banner under the logo,
    # end before the banner.
    def line_width(n):
        return width - 2200 if 40 + n * 220 <= BANNER_TOP else width - BANNER_W - 240
    objects = [obj("nagRap%d" % n, "text", s, (0, 0 if n == 1 else 40 + (n - 1) * 220, line_width(n), 260 if n == 1 else 220),
                   text="", font={"size": 10 if n == 1 else 8, "bold": n == 1}) for n in range(1, company_lines + 1)]
    objects += [
        obj("picLogo", "picture", s, (width - 1600, 0, 1600, 800)),
        obj("rapPakiet", "text", s, (width - BANNER_W, BANNER_TOP, BANNER_W, 180), text="Vendro", align="right",
            font={"size": 6}),
        obj("rapIdent", "text", s, (0, company_lines * 220 + 80, 3000, 180), text="", font={"size": 6}),
    ]
    return objects, max(1020, company_lines * 220 + 280)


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
    """Spreads the columns over the width: the widths given are shares, but a money column takes
    at least MONEY_MIN and the others share what is left."""
    pinned = set()
    while True:
        free = width - MONEY_MIN * len(pinned)
        total = sum(c[2] for i, c in enumerate(cols) if i not in pinned)
        widths = [MONEY_MIN if i in pinned else int(free * c[2] / total) for i, c in enumerate(cols)]
        narrow = {i for i, c in enumerate(cols) if c[1] in MONEY and widths[i] < MONEY_MIN} - pinned
        if not narrow:
            break
        pinned |= narrow
    x = 0
    placed = []
    for (caption, field, share, *rest), w in zip(cols, widths):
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
    # The column captions stand in a page header of their own: the company lines' Section2 is left
    # out when they are empty, the captions never are. Its number is given at the end, the next
    # one the template does not use.
    captions = {"name": CAPTIONS, "role": "pageHeader", "height": 300}
    sections = [{"name": "Section1", "role": "reportHeader", "height": rh_height},
                {"name": "Section2", "role": "pageHeader", "height": top}, captions]
    objects = rh + ph
    used = set(o["name"] for o in objects)

    def unique(base):
        n, candidate = 1, base
        while candidate in used:
            n += 1
            candidate = "%s%d" % (base, n)
        used.add(candidate)
        return candidate

    objects.append(obj("boxNaglowek", "box", CAPTIONS, (0, 0, width, 280)))
    for caption, field, x, w, align in placed:
        key = field.split(".")[-1]
        objects.append(obj(unique("kol" + key), "text", CAPTIONS, (x + 30, 40, w - 60, 220), text=caption,
                           align=align or ("right" if field in MONEY else "left"), font={"bold": True}))
    if group:
        head, foot = group_sections
        # The group's name heads its rows on every page they run onto, and never ends a page alone.
        sections.append({"name": head, "role": "groupHeader", "height": 300, "group": group, "repeat": True,
                         "keepWithNext": True})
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
                               align=align or ("right" if field in MONEY else "left"), **price_format(field)))
    if second_line:
        # A second line of each record, its columns captioned in front of their values.
        sections.append({"name": "Section6", "role": "details", "height": ROW + 40, "keepWithPrevious": True})
        for caption, field, x, w, align in columns_at(second_line, width):
            key = field.split(".")[-1]
            value = unique(prefix(field) + key)
            objects.append(obj(unique("kol" + key), "text", "Section6", (x + 30, 0, 900, ROW), text=caption + ":",
                               labelOf=value, shrink=True, font={"size": 7, "italic": True}))
            objects.append(obj(value, "field", "Section6", (x + 930, 0, w - 960, ROW), field=field, shrink=True))
    # "Razem:" stands only over the sums it names; the sums stay with the rows they add up.
    summed = [((caption, field, x, w, align), kind) for (caption, field, x, w, align), kind
              in zip(placed, kinds_of(cols)) if field in totals and kind == "field"]
    if group:
        sections.append({"name": group_sections[1], "role": "groupFooter", "height": 320, "group": group,
                         "keepWithPrevious": True})
        objects.append(obj(unique("lineGrupa"), "line", group_sections[1], (0, 20, width, 0)))
        if summed:
            objects.append(obj(unique("txtRazemGrupa"), "text", group_sections[1], (30, 40, 3000, ROW),
                               text="Razem:", font={"bold": True}))
        for (caption, field, x, w, align), kind in summed:
            objects.append(obj(unique("sumGrupa" + field.split(".")[-1]), "summary", group_sections[1],
                               (x + 30, 40, w - 60, ROW), field=field, align="right", font={"bold": True}))
    # Without totals the report's footer takes no room: an empty band would start a page of its own.
    if summed and report_totals:
        sections.append({"name": "Section4", "role": "reportFooter", "height": 360, "keepWithPrevious": True})
    else:
        sections.append({"name": "Section4", "role": "reportFooter", "height": 0})
    if summed and report_totals:
        objects.append(obj("lineRazem", "line", "Section4", (0, 40, width, 0)))
        objects.append(obj("txtRazem", "text", "Section4", (30, 80, 3000, ROW), text="Razem:", font={"bold": True}))
        for (caption, field, x, w, align), kind in summed:
            objects.append(obj(unique("sum" + field.split(".")[-1]), "summary", "Section4", (x + 30, 80, w - 60, ROW),
                               field=field, align="right", font={"bold": True}))
    for section, section_objects in extra:
        sections.append(section)
        objects += section_objects(width)
    pf, pf_height = page_footer(width)
    sections.append({"name": "Section5", "role": "pageFooter", "height": pf_height})
    objects += pf
    free = "Section%d" % (max(int(s["name"][7:]) for s in sections if s is not captions) + 1)
    captions["name"] = free
    for o in objects:
        if o["section"] == CAPTIONS:
            o["section"] = free
    return {"name": name, "title": title, "subject": subject, "paper": paper, "fieldSet": field_set,
            "sections": sections, "objects": objects}


# With --check nothing is written: the files that differ from what would be written are listed.
CHECK = "--check" in sys.argv[1:]
WRITTEN, STALE = [], []


def write(template):
    text = json.dumps(template, ensure_ascii=False, indent=1) + "\n"
    path = OUT / (template["name"] + ".json")
    WRITTEN.append(path.name)
    if not CHECK:
        path.write_text(text, encoding="utf-8")
    elif not path.exists() or path.read_text(encoding="utf-8") != text:
        STALE.append(path.name)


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


# Money columns of the document printouts hold a line of 99 999 999,99 at 23 % and totals of many
# such lines; the report layer shrinks a figure that is wider still rather than cut a digit.
MONEY_W = 1400
PRICE_W = 1300
VAT_TABLE = [("Stawka VAT", 1100), ("Wartość netto", 1500), ("Kwota VAT", 1500), ("Wartość brutto", 1500)]
VAT_TABLE_EN = ["(VAT rate)", "(Net amount)", "(VAT amount)", "(Gross amount)"]
PLN_W = 1600


def doc_columns(kind):
    """The line columns of a printout: (caption, English caption, field, width, alignment); the
    width 0 takes what the others leave."""
    lp = ("Lp", "(No.)", "Pozycja", 500 if kind.startswith("WD") else 400, "right")
    name = ("Nazwa towaru / usługi", "(Description)", "Nazwa", 0, "left")
    qty = ("Ilość", "(Quantity)", "AbsIlosc", 800, "right")
    unit = ("j.m.", "(Unit)", "Indjed", 600 if kind.startswith("WD") else 500, "left")
    rate = ("St. VAT", "(VAT rate)", "Indvat", 800 if kind.startswith("WD") else 700, "right")
    net_price = ("Cena netto", "(Net price)", "cenanet", PRICE_W, "right")
    gross_price = ("Cena brutto", "(Gross price)", "cenabr", PRICE_W, "right")
    net = ("Wartość netto", "(Net amount)", "fapoz.WartNetto", MONEY_W, "right")
    vat = ("Kwota VAT", "(VAT amount)", "fapoz.WartVAT", MONEY_W, "right")
    gross = ("Wartość brutto", "(Gross amount)", "fapoz.Wartbrutto", MONEY_W, "right")
    if kind == "WZ":
        return [lp, ("Symbol", "", "Symbol", 2000, "left"), name, ("Ilość", "", "AbsIlosc", 1200, "right"),
                ("j.m.", "", "Indjed", 700, "left")]
    if kind == "WD1":
        return [lp, name, qty, unit, ("Cena {Indwal}", "(Unit price {Indwal})", "cenawal", PRICE_W, "right"),
                ("Wartość {Indwal}", "(Amount {Indwal})", "WartWal", MONEY_W, "right"), rate,
                ("Wartość netto PLN", "(Net PLN)", "fapoz.WartNetto", MONEY_W, "right")]
    # A register that works VAT out on the totals keeps one value per line: the net or the gross.
    return {"NP": [lp, name, qty, unit, net_price, rate, net, vat, gross],
            "BP": [lp, name, qty, unit, gross_price, rate, net, vat, gross],
            "NS": [lp, name, qty, unit, net_price, rate, net],
            "BS": [lp, name, qty, unit, gross_price, rate, gross],
            "WD2": [lp, name, qty, unit, net_price, rate, net, vat, gross]}[kind]


def embedding(text):
    """A text that shows a field's value ("{Indwal}") is marked to have it put in."""
    return {"embed": True} if "{" in text else {}


def place_columns(cols, width):
    rest = width - sum(c[3] for c in cols)
    x, placed = 0, []
    for caption, english, field, w, align in cols:
        w = w or rest
        placed.append((caption, english, field, x, w, align))
        x += w
    return placed


def doc_template(name, kind):
    """A sales document read as a Polish invoice: title and number, dates, the seller (the company
    header lines of the page header) and the buyer, the column captions over the lines, the totals,
    the VAT table by rate, the amount due and in words, payment, remarks and signatures. The
    warehouse issue note has the same head over its goods lines. A correction heads its lines after
    and before the correction (Section7, by the lines' correction flag). The head and the seller head
    every page, so that a page parted from the others still names its document and carries its mark.
    The marks the fill step shows are hidden here; the zloty VAT column and the rate are shown until
    the fill step hides them. Amounts in the document's currency name it ("{Indwal}"); the buyer's
    identifier is printed as stored, with its kind ("NIP: ...")."""
    width = WIDTH["A4"]
    note = kind == "WZ"
    english = kind.startswith("WD")
    half = width // 2
    sec = lambda n: "Section%d" % n
    objects, heights = [], {}

    def add(n, name_, kind_, rect, **extra):
        objects.append(obj(name_, kind_, sec(n), rect, **extra))

    def en(polish, gloss):
        """The Polish text with its English gloss, before its closing colon."""
        if not english:
            return polish
        colon = ":" if polish.endswith(":") else ""
        return "%s (%s)%s" % (polish.rstrip(":"), gloss, colon)

    # ---- Section1: the document's head --------------------------------------------------------
    titles = {"WZ": "Wydanie zewnętrzne WZ"}
    add(1, "tytDokument", "text", (0, 0, width, 360), text=titles.get(kind, "Faktura VAT"), align="center",
        font={"size": 14, "bold": True})
    add(1, "rapOryginal", "text", (width - 2400, 0, 2400, 220), text="ORYGINAŁ", align="right", hidden=True,
        font={"bold": True})
    add(1, "rapKopia", "text", (width - 2400, 240, 2400, 220), text="KOPIA", align="right", hidden=True,
        font={"bold": True})
    y = 380
    if english:
        add(1, "opiFaktura", "text", (0, y, width, 240), text="(VAT invoice - intra-Community supply)",
            align="center", font={"size": 9})
        y += 260
    if not note:
        add(1, "txtNumer", "text", (0, y, width, 300), embed=True, text="Nr {Numer}", align="center",
            font={"size": 12, "bold": True})
        y += 320
    # The reference of a correction and the duplicate line take room only when they are printed.
    add(1, "tytDoDokumentu", "text", (0, y, width, 0), text="", align="center", grow=True)
    add(1, "tytDuplikat", "text", (0, y + 20, width, 0), text="", align="center", hidden=True, grow=True,
        font={"bold": True})
    add(1, "rapFiltr", "text", (0, y + 40, half, 0), text="", grow=True, font={"size": 7})
    y += 120
    value_x, value_w = width - 1500, 1500
    label_end = value_x - 100
    gloss_w = 1300 if english else 0

    # A caption prints only with what it names ("labelOf").
    def dated(row, polish, gloss, value):
        name_, field = value
        if english:
            add(1, "opi" + field + "EN", "text", (label_end - gloss_w, row, gloss_w, 220), text=gloss, align="right",
                labelOf=name_)
        add(1, name_, "field", (value_x, row, value_w, 220), field=field)

    labels_end = label_end - (gloss_w + 40 if english else 0)
    if english:
        add(1, "opiMiejsce", "text", (labels_end - 2400, y, 2400, 220), text="Miejsce wystawienia", align="right",
            labelOf="tytMiejsce")
        add(1, "opiMiejsceEN", "text", (label_end - gloss_w, y, gloss_w, 220), text="(Place of issue)",
            align="right", labelOf="tytMiejsce")
        add(1, "tytMiejsce", "text", (value_x, y, value_w, 220), text="", grow=True)
        y += 240
    add(1, "opiDatawyst", "text", (labels_end - 2400, y, 2400, 220), text="Data wystawienia", align="right",
        labelOf="datDatawyst")
    dated(y, "Data wystawienia", "(Date of issue)", ("datDatawyst", "Datawyst"))
    y += 240
    if not note:
        # "Data sprzedaży" or "Miesiąc sprzedaży": the fill step writes the two words, a blank apart.
        add(1, "opisDatasprz1", "text", (labels_end - 2000, y, 1160, 220), text="Data", align="right",
            labelOf="tytDatasprz")
        add(1, "opisDatasprz2", "text", (labels_end - 790, y, 800, 220), text="sprzedaży", labelOf="tytDatasprz")
        dated(y, "Data sprzedaży", "(Date of supply)", ("tytDatasprz", "Datasprz"))
        y += 240
    heights[1] = y + 120

    # ---- Section2: the seller, the company header lines of the page header -------------------
    add(2, "opiSprzedawca", "text", (0, 0, 4000, 240), text=en("Sprzedawca:", "Seller") if not note else "Wydający:",
        font={"size": 9, "bold": True})
    add(2, "rapPakiet", "text", (width - 3800, 0, 3800, 180), text="Vendro", align="right", font={"size": 6})
    add(2, "picLogo", "picture", (0, 280, 1600, 800))
    lines_w = width - 1800 - 1900  # clear of a logo on the right
    # A line left empty (no bank account, no identifier) gives its room up.
    add(2, "nagRap1", "text", (1800, 280, lines_w, 260), text="", grow=True, shrink=True,
        font={"size": 10, "bold": True})
    for n in range(2, 7):
        add(2, "nagRap%d" % n, "text", (1800, 540 + (n - 2) * 230, lines_w, 230), text="", grow=True, shrink=True)
    add(2, "rapIdent", "text", (0, 540 + 5 * 230 + 40, 3000, 180), text="", shrink=True, font={"size": 6})
    heights[2] = 540 + 5 * 230 + 260

    # ---- Section6: the buyer (one group: the document) -----------------------------------------
    buyer_w = width - 120
    add(6, "opiNabywca", "text", (0, 60, 4000, 240), text=en("Nabywca:", "Buyer") if not note else "Odbiorca:",
        font={"size": 9, "bold": True})
    add(6, "txtNazkon", "field", (120, 320, buyer_w, 240), field="Nazkon", grow=True, font={"size": 9, "bold": True})
    add(6, "txtAdrkon", "field", (120, 580, buyer_w, 220), field="Adrkon", grow=True)
    add(6, "txtIdekon", "field", (120, 820, buyer_w, 220), field="Idekon")
    heights[6] = 1140

    # ---- The column captions over the lines: Section7 heads each block of a correction --------
    placed = place_columns(doc_columns(kind), width)
    caption_n = 6 if note else 7
    top = heights[6] if note else 60
    if not note:
        # The block's heading: written only for a correction, and taking room only then.
        add(7, "opiKorekta", "text", (0, top, width, 0), text="", grow=True, font={"bold": True})
        top += 40
    caption_h = 440 if english else 280
    add(caption_n, "boxKolumny", "box", (0, top, width, caption_h))
    for caption, gloss, field, x, w, align in placed:
        key = field.replace("fapoz.", "Poz").replace(".", "")
        text = caption + ("\n" + gloss if english else "")
        add(caption_n, "kol" + key, "text", (x + 30, top + 30, w - 60, caption_h - 40), text=text, align=align,
            grow=english, font={"bold": True, "size": 7 if english else 8}, **embedding(text))
        add(3, prefix(field) + key, "field", (x + 30, 20, w - 60, 220), field=field, align=align,
            grow=field in ("Nazwa", "Symbol"), **price_format(field))
    heights[caption_n] = top + caption_h + 20
    heights[3] = ROW

    x_of = {c[2]: (c[3], c[4]) for c in placed}

    if note:
        add(7, "uwaUwagi", "field", (0, 60, width, 0), field="Uwagi", grow=True)
        heights[7] = 120
        heights[8] = 0
        add(14, "lineRazem", "line", (0, 20, width, 0))
        heights[14] = 60
        heights[15] = 0
        signatures(add, width, "Podpis osoby wydającej", "Podpis osoby odbierającej", None)
        heights[18] = 1000
    else:
        doc_footer(add, heights, kind, width, x_of, en)
    pf, heights[5] = page_footer(width)
    objects += pf

    roles = {1: "pageHeader", 2: "pageHeader", 3: "details", 5: "pageFooter"}
    groups = {6: "Numer", 7: "WskKor"}
    # No page begins with a sum or a table's part without its captions, and none ends with captions
    # alone: the lines' totals go to the next page with the last line, the VAT table's rows and totals
    # stay with its captioned first row, the amount due with them, and the signatures never take a
    # page alone (the remarks and footer texts go with them); the buyer and the captions go with the
    # first line they head.
    kept = {4, 9, 10, 11, 12, 13, 14, 15, 16, 17}
    if note:
        order = [1, 2, 6, 3, 7, 8, 14, 15, 18, 5]
        groups = {6: "Numer"}
        kept = {7, 14, 18}
    elif english:
        order = [1, 2, 6, 7, 3, 4, 8, 12, 14, 15, 16, 17, 18, 5]
    else:
        order = [1, 2, 6, 7, 3, 4, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 5]
    sections = []
    for n in order:
        section = {"name": sec(n), "role": "groupHeader" if n in groups else roles.get(n, "reportFooter"),
                   "height": heights.get(n, 0)}
        if n in groups:
            section["group"] = groups[n]
            section["keepWithNext"] = True
        if n == caption_n:
            section["repeat"] = True  # the captions head the lines on every page
        if n in kept:
            section["keepWithPrevious"] = True
        sections.append(section)
    return {"name": name, "title": "Faktura VAT", "subject": "", "paper": "A4", "fieldSet": "B" if note else "A",
            "sections": sections, "objects": objects}


def signatures(add, width, issuer, receiver, english, section=18, top=0):
    """The two signature lines with their captions, in `section` from `top` down."""
    half = width // 2
    add(section, "lineWystawil", "line", (400, top + 700, half - 800, 0))
    add(section, "lineOdebral", "line", (half + 400, top + 700, half - 800, 0))
    add(section, "tytWystawil", "text", (0, top + 740, half, 200), text=issuer, align="center", font={"size": 6})
    add(section, "tytOdebral", "text", (half, top + 740, half, 200), text=receiver, align="center",
        font={"size": 6})
    if english:
        add(section, "tytWystawilEN", "text", (0, top + 920, half, 200), text=english[0], align="center",
            font={"size": 6})
        add(section, "tytOdebralEN", "text", (half, top + 920, half, 200), text=english[1], align="center",
            font={"size": 6})


def doc_footer(add, heights, kind, width, x_of, en):
    """What follows an invoice's lines: their totals, the VAT table, the amount due and in words,
    payment, remarks and footer texts, who issued and received it, signatures."""
    english = kind.startswith("WD")
    half = width // 2

    # Section4: the totals of the line columns, from the document's own totals.
    add(4, "lineRazemPoz", "line", (0, 20, width, 0))
    totals = [("numRazemNetto", "fapoz.WartNetto", "fadok.WartNetto"),
              ("numRazemVAT", "fapoz.WartVAT", "fadok.WartVAT"),
              ("numRazemBrutto", "fapoz.Wartbrutto", "fadok.Wartbrutto")]
    shown = [(n, x_of[c], f) for n, c, f in totals if c in x_of]
    first = min(x for _, (x, _w), _f in shown)
    if kind == "WD1":
        x, w = x_of["WartWal"]
        add(4, "sumWartWal", "summary", (x + 30, 60, w - 60, ROW), field="WartWal", align="right",
            font={"bold": True})
        first = min(first, x)
    total = "Razem (Total):" if english else "Razem {Indwal}:"
    add(4, "txtRazemPoz", "text", (first - 2600, 60, 2560, ROW), text=total, align="right", font={"bold": True},
        **embedding(total))
    for name_, (x, w), field in shown:
        add(4, name_, "field", (x + 30, 60, w - 60, ROW), field=field, align="right", font={"bold": True})
    heights[4] = 360

    # Section8 and the rows' sections: the VAT table by rate, at the right; the VAT in zloty of a
    # foreign currency document in a column of its own to its left.
    table_w = sum(w for _, w in VAT_TABLE)
    x0 = width - table_w
    xs = []
    x = x0
    for _, w in VAT_TABLE:
        xs.append((x, w))
        x += w
    xp = x0 - PLN_W - 100
    head_h = 440 if english else 280
    add(8, "boxTabelaVAT", "box", (x0, 60, table_w, head_h))
    names = ["kolStawka", "kolNetto", "kolVAT", "kolBrutto"]
    for i, (caption, _) in enumerate(VAT_TABLE):
        text = caption + ("\n" + VAT_TABLE_EN[i] if english else "")
        add(8, names[i], "text", (xs[i][0] + 30, 90, xs[i][1] - 60, head_h - 40), text=text,
            align="left" if i == 0 else "right", grow=english, font={"bold": True, "size": 7 if english else 8})
    add(8, "boxVatPLN", "box", (xp, 60, PLN_W, head_h))
    add(8, "kolVATPLN", "text", (xp + 30, 90, PLN_W - 60, head_h - 40),
        text="VAT w PLN" + ("\n(VAT in PLN)" if english else ""), align="right", grow=english,
        font={"bold": True, "size": 7 if english else 8})
    row1 = 60 + head_h + 20

    def rate_row(n, k, y):
        add(n, "txtStawka%d" % k, "text", (xs[0][0] + 30, y, xs[0][1] - 60, ROW), text="")
        for name_, (x, w) in zip(("numNetto", "numVAT", "numBrutto"), xs[1:]):
            add(n, "%s%d" % (name_, k), "text", (x + 30, y, w - 60, ROW), text="", align="right")
        add(n, "numVATPLN%d" % k, "text", (xp + 30, y, PLN_W - 60, ROW), text="", align="right")
        add(n, "linePLN%d" % k, "line", (xp, y + ROW, PLN_W, 0))

    rate_row(8, 1, row1)
    heights[8] = row1 + ROW + 20
    if english:
        # Without sections of their own, the four further rows stand together.
        for k in range(2, 6):
            rate_row(12, k, (k - 2) * ROW)
        heights[12] = 4 * ROW
    else:
        for k, n in zip(range(2, 6), (9, 10, 11, 13)):
            rate_row(n, k, 0)
            heights[n] = ROW
        heights[12] = 0

    # Section14: the table's totals, the zloty VAT total and the exchange rate.
    add(14, "lineRazem", "line", (x0, 20, table_w, 0))
    total = "Razem\n(Total)" if english else "Razem {Indwal}:"
    add(14, "txtRazem", "text", (xs[0][0] + 30, 60, xs[0][1] - 60, ROW), text=total, grow=english,
        font={"bold": True}, **embedding(total))
    for name_, field, (x, w) in zip(("numDokNetto", "numDokVAT", "numDokBrutto"),
                                    ("fadok.WartNetto", "fadok.WartVAT", "fadok.Wartbrutto"), xs[1:]):
        add(14, name_, "field", (x + 30, 60, w - 60, ROW), field=field, align="right", font={"bold": True})
    add(14, "linePLN0", "line", (xp, 20, PLN_W, 0))
    add(14, "sumVATPLN", "text", (xp + 30, 60, PLN_W - 60, ROW), text="", align="right", font={"bold": True})
    add(14, "txtKurs", "text", (x0 - 2700, 360, 2600, ROW), text=en("Kurs waluty:", "exchange rate"),
        align="right")
    add(14, "numKurs", "field", (x0 + 30, 360, xs[0][1] + xs[1][1] - 60, ROW), field="Kurs", format=RATE_FORMAT)
    heights[14] = 660

    # Section15: the amount due, in figures and in words, payment and the bank account.
    if kind == "WD1":
        add(15, "opiDoZaplaty", "text", (0, 40, 3000, 280), text="Do zapłaty (amount due):",
            font={"size": 10, "bold": True})
        add(15, "sumDoZaplaty", "summary", (3000, 40, 2400, 280), field="WartWal", align="right",
            font={"size": 10, "bold": True})
        add(15, "opiWaluta", "text", (5460, 40, 800, 280), embed=True, text="{Indwal}", font={"size": 10, "bold": True})
    else:
        # The intra-community invoice payable in zloty states its amount due in zloty.
        currency = "PLN" if english else "{Indwal}"
        add(15, "txtDoZaplaty", "text", (0, 40, width, 280), embed=True,
            text=en("Do zapłaty", "amount due") + ": {fadok.Wartbrutto} " + currency, font={"size": 10, "bold": True})
    add(15, "txtSlownie", "text", (0, 340, width, 0), text="", grow=True)
    label_w = 2200 if english else 1300
    # Without a payment form or an account their lines are left out.
    add(15, "opiPlatnosc", "text", (0, 360, label_w, ROW), text=en("Płatność:", "payment"), labelOf="rapPlatnosc",
        shrink=True)
    add(15, "rapPlatnosc", "text", (label_w, 360, width - label_w, ROW), text="", grow=True, shrink=True)
    y = 360 + ROW + 20
    if english:
        add(15, "opiBank", "text", (0, y, label_w, ROW), text="Rachunek (bank account):", labelOf="rapBank",
            shrink=True)
        add(15, "rapBank", "text", (label_w, y, width - label_w, ROW), text="", grow=True, shrink=True)
        y += ROW + 20
        if kind == "WD1":
            add(15, "txtKursEUR", "text", (0, y, width, ROW), embed=True,
                text="Kurs {Indwal} (exchange rate): {Kurs}", format=RATE_FORMAT)
            y += ROW + 20
    heights[15] = y + 40

    # Section16: the remarks (a correction's reason), the register's footer and the footer text.
    add(16, "uwaUwagi", "field", (0, 0, width, 0), field="Uwagi", grow=True)
    add(16, "uwaStopka", "text", (0, 20, width, 0), text="", grow=True, font={"size": 7})
    add(16, "uwaTresc", "field", (0, 40, width, 0), field="Tresc", grow=True, font={"size": 7})
    heights[16] = 100

    # Section17: who issued and who received the document, and their signatures below, in one
    # section so that a page break never parts the signature lines from these captions.
    who_w = 2000 if english else 1200
    add(17, "opiWystawil", "text", (0, 200, who_w, ROW), text=en("Wystawił(a):", "issued by"))
    add(17, "rapWystawil", "text", (who_w, 200, half - who_w - 100, ROW), text="")
    add(17, "opiOdebral", "text", (half, 200, who_w, ROW), text=en("Odebrał(a):", "received by"))
    add(17, "txtOdebral", "field", (half + who_w, 200, half - who_w, ROW), field="Odebral")
    signatures(add, width, "Podpis osoby upoważnionej do wystawienia", "Podpis osoby upoważnionej do odbioru",
               ("(Signature of the issuer)", "(Signature of the recipient)") if english else None, section=17,
               top=500)
    heights[17] = 500 + (1200 if english else 1000)
    heights[18] = 0  # the section the signatures stood in apart, kept empty: it takes no room


DOCUMENTS = [
    ("rapDOKNP1", "NP"),
    ("rapDOKNS1", "NS"),
    ("rapDOKBP1", "BP"),
    ("rapDOKBS1", "BS"),
    ("rapDOKWD1", "WD1"),
    ("rapDOKWD2", "WD2"),
    ("rapDOKWZ1", "WZ"),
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
    """A second report footer: how many rows the report holds, counted by a column every row holds
    (a name may be missing)."""
    def objects(width):
        return [obj("txt" + name_, "text", section, (30, 40, 3000, ROW), text=label, font={"bold": True}),
                obj("sum" + name_, "summary", section, (3030, 40, 1500, ROW), field=field, function="count",
                    align="right", font={"bold": True})]
    return {"name": section, "role": "reportFooter", "height": 320, "keepWithPrevious": True}, objects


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
     [("Nazwa produktu", "Nazwa", 4), ("Liczba sprzedaży", "Liczba", 4, "right"), ("Ilość", "Ilosc", 2, "right"),
      ("Jm", "Indjed", 1), ("Śr. cena netto", "Cenanet", 2), ("VAT", "Indvat", 1), ("Netto", "WartNetto", 2),
      ("VAT", "WartVAT", 2), ("Brutto", "WartBrutto", 2)],
     {"extra": [count_footer("Section7", "Liczba pozycji:", "Liczba", "Pozycji")]}),
    ("rapGRKON1", "Sumaryczne zestawienie sprzedaży wg kontrahentów", "A4", "O",
     [("Symbol", "Symbol", 2), ("Nazwa kontrahenta", "Nazwa", 5), ("Liczba sprzedaży", "Liczba", 3, "right"),
      ("Wartość netto", "WartNetto", 2), ("VAT", "WartVAT", 2), ("Brutto", "WartBrutto", 2)],
     {"extra": [count_footer("Section7", "Liczba kontrahentów:", "Liczba", "Kontrahentow")]}),
    ("rapZGKON1", "Sumaryczne zestawienie zakupówwg kontrahentów", "A4", "O",
     [("Symbol", "Symbol", 2), ("Nazwa kontrahenta", "Nazwa", 5), ("Liczba zakupów", "Liczba", 3, "right"),
      ("Wartość netto", "WartNetto", 2), ("VAT", "WartVAT", 2), ("Brutto", "WartBrutto", 2)],
     {"extra": [count_footer("Section7", "Liczba kontrahentów:", "Liczba", "Kontrahentow")]}),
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
                         extra=[({"name": "Section8", "role": "reportFooter", "height": 60 + 4 * ROW + 120,
                                  "keepWithPrevious": True}, closing)])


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
                   obj("kolCena", "text", s, (120, 120 + 4 * ROW, 1200, ROW), text="Cena netto:", labelOf="numCena"),
                   obj("numCena", "field", s, (1320, 120 + 4 * ROW, 1500, ROW), field="cenanet", align="right",
                       **price_format("cenanet")),
                   obj("txtJm", "field", s, (2880, 120 + 4 * ROW, 800, ROW), field="indjed")]
        picture = (column - 2000, 120 + 5 * ROW + 60, 1800, height - (120 + 5 * ROW + 60) - 120)
        objects += [obj("picRys%d" % n, "picture", s, picture) for n in range(1, 101)]
        objects += count_footer("Section6", "Liczba produktów:", "indpro", "Produktow")[1](width)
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
                # The price's words print only with the price, the unit's slash only with the unit.
                obj("kolCena", "text", s, (240, 2000, 3000, 400), text="Cena brutto:", labelOf="numCenabr",
                    font={"size": 14}),
                obj("numCenabr", "field", s, (3240, 1900, width - 6000, 900), field="cenabr", align="right",
                    font={"size": 36, "bold": True}, **price_format("cenabr")),
                obj("txtZa", "text", s, (width - 2700, 2200, 340, 400), text="zł", labelOf="numCenabr",
                    font={"size": 14}),
                obj("txtNa", "text", s, (width - 2360, 2200, 160, 400), text="/", labelOf="txtJm", font={"size": 14}),
                obj("txtJm", "field", s, (width - 2200, 2200, 1900, 400), field="indjed", labelOf="numCenabr",
                    font={"size": 14}),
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
                             # Drawn smaller when the margins leave less room under the title.
                             {"name": "Section4", "role": "reportFooter", "height": 8640, "shrinkToFit": True}],
                            body, subtitle=True)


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
        # Each caption prints only with its value; a line with neither is left out.
        def label(section, name_, text, x, y, of):
            return obj(name_, "text", section, (x, y, 1600, ROW), text=text, labelOf=of, shrink=True,
                       font={"italic": True})
        def value(section, name_, field, x, y, w, **extra):
            return obj(name_, "field", section, (x + 1600, y, w - 1600, ROW), field=field, shrink=True, **extra)
        o = [obj("txtNazwa", "field", "Section6", (0, 60, width, 300), field="swkon.Nazwa", grow=True,
                 font={"size": 12, "bold": True}),
             label("Section6", "kolSymbol", "Symbol:", 0, 400, "txtSymbol"),
             value("Section6", "txtSymbol", "Symbol", 0, 400, half),
             label("Section6", "kolGrupa", "Grupa:", half, 400, "txtGrupa"),
             value("Section6", "txtGrupa", "swgko.Nazwa", half, 400, half),
             label("Section6", "kolNIP", "NIP:", 0, 400 + ROW, "txtNumIde"),
             value("Section6", "txtNumIde", "NumIde", 0, 400 + ROW, half),
             label("Section6", "kolAdres", "Adres:", 0, 400 + 2 * ROW, "adrKontrahent"),
             obj("adrKontrahent", "text", "Section6", (1600, 400 + 2 * ROW, width - 1600, ROW), embed=True,
                 shrink=True, text="{Kod} {Miejscowosc}, {Ulica} {NrDomu}"),
             label("Section7", "kolTelefon", "Telefon:", 0, 0, "txtTelefon"),
             value("Section7", "txtTelefon", "swkon.Telefon", 0, 0, half),
             label("Section7", "kolFaks", "Faks:", half, 0, "txtFaks"),
             value("Section7", "txtFaks", "Faks", half, 0, half),
             label("Section7", "kolEmail", "E-mail:", 0, ROW, "txtEmail"),
             value("Section7", "txtEmail", "swkon.Email", 0, ROW, width),
             label("Section8", "kolWww", "WWW:", 0, 0, "txtWww"), value("Section8", "txtWww", "Www", 0, 0, width),
             label("Section8", "kolBank", "Bank:", 0, ROW, "txtBank"),
             value("Section8", "txtBank", "Bank", 0, ROW, width),
             label("Section8", "kolRachunek", "Rachunek:", 0, 2 * ROW, "txtRachunek"),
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
        o += [label("Section10", "kolUwagi", "Uwagi:", 0, 60, "uwaUwagi"),
              obj("uwaUwagi", "field", "Section10", (1600, 60, width - 1600, ROW), field="Uwagi", grow=True,
                  shrink=True),
              obj("lineKoniec", "line", "Section10", (0, 60 + 2 * ROW, width, 0))]
        return o
    return special_template("rapWIKON1", "Wizytówka kontrahenta", "A4", "S",
                            # The card's data and the persons' captions go with the first person; the
                            # captions head the persons on every page; the remarks go with the last.
                            [{"name": "Section6", "role": "groupHeader", "height": 400 + 3 * ROW, "group": group,
                              "keepWithNext": True},
                             {"name": "Section7", "role": "groupHeader", "height": 2 * ROW, "group": group,
                              "keepWithNext": True},
                             {"name": "Section8", "role": "groupHeader", "height": 3 * ROW, "group": group,
                              "keepWithNext": True},
                             {"name": "Section9", "role": "groupHeader", "height": 100 + 2 * ROW, "group": group,
                              "keepWithNext": True, "repeat": True},
                             {"name": "Section3", "role": "details", "height": ROW},
                             {"name": "Section10", "role": "groupFooter", "height": 120 + 2 * ROW, "group": group,
                              "keepWithPrevious": True},
                             {"name": "Section4", "role": "reportFooter", "height": 120}], body)


if __name__ == "__main__":
    for name, title, paper, field_set, cols, extra in LISTS + MORE_LISTS:
        write(list_template(name, title, paper, field_set, cols, totals=MONEY_TOTALS, **extra))
    for name, kind in DOCUMENTS:
        write(doc_template(name, kind))
    write(note_template("rapSPNOT1", "Nota księgowa sprzedaży", True))
    write(note_template("rapZANOT1", "Nota księgowa zakupów", False))
    for template in (product_pictures(), product_label(), chart(), envelope(), contractor_card()):
        write(template)
    if CHECK:
        extra = sorted(p.name for p in OUT.glob("rap*.json") if p.name not in WRITTEN)
        for name in STALE:
            print("differs from the generator's layout: " + name)
        for name in extra:
            print("not made by the generator: " + name)
        sys.exit(1 if STALE or extra else 0)
