#!/usr/bin/env python3
"""Writes the demo laboratory's reference files and quan files into demo/.

The demo lab runs two GC/MS methods:
  VO  volatile organics (purge and trap), name lists NAMES.VOW (water, ug/L) and NAMES.VOS (soil, ug/Kg)
  BN  semivolatile organics (base/neutral and acid extractables), NAMES.BNW and NAMES.BNS
Each list holds its internal standards first, then its surrogates, then the target compounds, in the
order in which the instrument's quantitation method numbers them. SURROGAT.VO and SURROGAT.BN give the
counts and the spiked surrogate amounts; MATRIX.VO names the compounds spiked into the volatile matrix
spikes; METHODS.CFG holds the methods' names, matrix codes, units, holding times and matrix spike limits
for the electronic deliverables; REPORTS.FRM is the letterhead; quan/ holds instrument quantitation reports of a few runs, among
them a spiked sample (MW5.VO with its matrix spike MW5MS.VO and duplicate MW5MSD.VO), and the spectrum
listings of a BFB and a DFTPP tune run (BFB1216A.TXT, DFT1219A.TXT), whose criteria TUNE.CFG holds;
BATCH.CRP lists three of the runs for a batch run. MSHIST.VO is the season's matrix spikes and duplicates
of the volatiles (the amounts of each compound of MATRIX.VO in the sample, the MS and the MSD), which
`chemrep demo` keeps in the demo's results database as printed MS/MSD reports.

Run from anywhere: python3 scripts/make-demo-data.py [demo-directory]
The output is the same on every run (the trace amounts come from a fixed seed).
"""
import os
import random
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEMO = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "demo")


def cols(text, width):
    """Blank-padded on the right or cut to exactly width characters."""
    text = str(text)[:width]
    return text + " " * (width - len(text))


def right(text, width):
    text = str(text)[:width]
    return " " * (width - len(text)) + text


# ---------------------------------------------------------------------------------------------------
# The methods: (name, CAS number, water MDL, soil MDL). Internal standards and surrogates carry the
# lowest calibration level as their MDL (the list field is never zero); the instrument reports surrogates
# in the terms of their spike, soil or water alike, since both lists share one surrogate file.

VOLATILE_INTERNAL = [
    ("Bromochloromethane", "74-97-5", "50", "50"),
    ("1,4-Difluorobenzene", "540-36-3", "50", "50"),
    ("Chlorobenzene-d5", "3114-55-4", "50", "50"),
]
VOLATILE_SURROGATES = [
    ("Toluene-d8", "2037-26-5", "5", "5"),
    ("4-Bromofluorobenzene", "460-00-4", "5", "5"),
    ("1,2-Dichloroethane-d4", "17060-07-0", "5", "5"),
]
VOLATILE_TARGETS = [
    ("Chloromethane", "74-87-3", "10", "10"),
    ("Bromomethane", "74-83-9", "10", "10"),
    ("Vinyl Chloride", "75-01-4", "10", "10"),
    ("Chloroethane", "75-00-3", "10", "10"),
    ("Methylene Chloride", "75-09-2", "5", "5"),
    ("Acetone", "67-64-1", "10", "10"),
    ("Carbon Disulfide", "75-15-0", "5", "5"),
    ("1,1-Dichloroethene", "75-35-4", "5", "5"),
    ("1,1-Dichloroethane", "75-34-3", "5", "5"),
    ("1,2-Dichloroethene (total)", "540-59-0", "5", "5"),
    ("Chloroform", "67-66-3", "5", "5"),
    ("1,2-Dichloroethane", "107-06-2", "5", "5"),
    ("2-Butanone", "78-93-3", "10", "10"),
    ("1,1,1-Trichloroethane", "71-55-6", "5", "5"),
    ("Carbon Tetrachloride", "56-23-5", "5", "5"),
    ("Vinyl Acetate", "108-05-4", "10", "10"),
    ("Bromodichloromethane", "75-27-4", "5", "5"),
    ("1,2-Dichloropropane", "78-87-5", "5", "5"),
    ("cis-1,3-Dichloropropene", "10061-01-5", "5", "5"),
    ("Trichloroethene", "79-01-6", "5", "5"),
    ("Dibromochloromethane", "124-48-1", "5", "5"),
    ("1,1,2-Trichloroethane", "79-00-5", "5", "5"),
    ("Benzene", "71-43-2", "5", "5"),
    ("trans-1,3-Dichloropropene", "10061-02-6", "5", "5"),
    ("Bromoform", "75-25-2", "5", "5"),
    ("4-Methyl-2-Pentanone", "108-10-1", "10", "10"),
    ("2-Hexanone", "591-78-6", "10", "10"),
    ("Tetrachloroethene", "127-18-4", "5", "5"),
    ("1,1,2,2-Tetrachloroethane", "79-34-5", "5", "5"),
    ("Toluene", "108-88-3", "5", "5"),
    ("Chlorobenzene", "108-90-7", "5", "5"),
    ("Ethylbenzene", "100-41-4", "5", "5"),
    ("Styrene", "100-42-5", "5", "5"),
    ("Xylene (total)", "1330-20-7", "5", "5"),
]

SEMIVOLATILE_INTERNAL = [
    ("1,4-Dichlorobenzene-d4", "3855-82-1", "40", "40"),
    ("Naphthalene-d8", "1146-65-2", "40", "40"),
    ("Acenaphthene-d10", "15067-26-2", "40", "40"),
    ("Phenanthrene-d10", "1517-22-2", "40", "40"),
    ("Chrysene-d12", "1719-03-5", "40", "40"),
    ("Perylene-d12", "1520-96-3", "40", "40"),
]
SEMIVOLATILE_SURROGATES = [
    ("Nitrobenzene-d5", "4165-60-0", "10", "10"),
    ("2-Fluorobiphenyl", "321-60-8", "10", "10"),
    ("Terphenyl-d14", "1718-51-0", "10", "10"),
    ("Phenol-d5", "4165-62-2", "10", "10"),
    ("2-Fluorophenol", "367-12-4", "10", "10"),
    ("2,4,6-Tribromophenol", "118-79-6", "10", "10"),
]
# Water 10 ug/L and soil 330 ug/Kg, the nitroanilines, nitrophenols and acids 50 and 1600.
SEMIVOLATILE_TARGETS = [
    (name, cas, "50" if high else ("20" if name.startswith("3,3'") else "10"),
     "1600" if high else ("660" if name.startswith("3,3'") else "330"))
    for name, cas, high in [
        ("Phenol", "108-95-2", False),
        ("bis(2-Chloroethyl)ether", "111-44-4", False),
        ("2-Chlorophenol", "95-57-8", False),
        ("1,3-Dichlorobenzene", "541-73-1", False),
        ("1,4-Dichlorobenzene", "106-46-7", False),
        ("Benzyl alcohol", "100-51-6", False),
        ("1,2-Dichlorobenzene", "95-50-1", False),
        ("2-Methylphenol", "95-48-7", False),
        ("bis(2-Chloroisopropyl)ether", "108-60-1", False),
        ("4-Methylphenol", "106-44-5", False),
        ("N-Nitroso-di-n-propylamine", "621-64-7", False),
        ("Hexachloroethane", "67-72-1", False),
        ("Nitrobenzene", "98-95-3", False),
        ("Isophorone", "78-59-1", False),
        ("2-Nitrophenol", "88-75-5", False),
        ("2,4-Dimethylphenol", "105-67-9", False),
        ("Benzoic acid", "65-85-0", True),
        ("bis(2-Chloroethoxy)methane", "111-91-1", False),
        ("2,4-Dichlorophenol", "120-83-2", False),
        ("1,2,4-Trichlorobenzene", "120-82-1", False),
        ("Naphthalene", "91-20-3", False),
        ("4-Chloroaniline", "106-47-8", False),
        ("Hexachlorobutadiene", "87-68-3", False),
        ("4-Chloro-3-methylphenol", "59-50-7", False),
        ("2-Methylnaphthalene", "91-57-6", False),
        ("Hexachlorocyclopentadiene", "77-47-4", False),
        ("2,4,6-Trichlorophenol", "88-06-2", False),
        ("2,4,5-Trichlorophenol", "95-95-4", True),
        ("2-Chloronaphthalene", "91-58-7", False),
        ("2-Nitroaniline", "88-74-4", True),
        ("Dimethylphthalate", "131-11-3", False),
        ("Acenaphthylene", "208-96-8", False),
        ("2,6-Dinitrotoluene", "606-20-2", False),
        ("3-Nitroaniline", "99-09-2", True),
        ("Acenaphthene", "83-32-9", False),
        ("2,4-Dinitrophenol", "51-28-5", True),
        ("4-Nitrophenol", "100-02-7", True),
        ("Dibenzofuran", "132-64-9", False),
        ("2,4-Dinitrotoluene", "121-14-2", False),
        ("Diethylphthalate", "84-66-2", False),
        ("4-Chlorophenyl-phenylether", "7005-72-3", False),
        ("Fluorene", "86-73-7", False),
        ("4-Nitroaniline", "100-01-6", True),
        ("4,6-Dinitro-2-methylphenol", "534-52-1", True),
        ("N-Nitrosodiphenylamine", "86-30-6", False),
        ("4-Bromophenyl-phenylether", "101-55-3", False),
        ("Hexachlorobenzene", "118-74-1", False),
        ("Pentachlorophenol", "87-86-5", True),
        ("Phenanthrene", "85-01-8", False),
        ("Anthracene", "120-12-7", False),
        ("Di-n-butylphthalate", "84-74-2", False),
        ("Fluoranthene", "206-44-0", False),
        ("Pyrene", "129-00-0", False),
        ("Butylbenzylphthalate", "85-68-7", False),
        ("3,3'-Dichlorobenzidine", "91-94-1", False),
        ("Benzo(a)anthracene", "56-55-3", False),
        ("Chrysene", "218-01-9", False),
        ("bis(2-Ethylhexyl)phthalate", "117-81-7", False),
        ("Di-n-octylphthalate", "117-84-0", False),
        ("Benzo(b)fluoranthene", "205-99-2", False),
        ("Benzo(k)fluoranthene", "207-08-9", False),
        ("Benzo(a)pyrene", "50-32-8", False),
        ("Indeno(1,2,3-cd)pyrene", "193-39-5", False),
        ("Dibenz(a,h)anthracene", "53-70-3", False),
        ("Benzo(g,h,i)perylene", "191-24-2", False),
    ]
]

METHODS = {
    "VO": {
        "fraction": "V",
        "internal": VOLATILE_INTERNAL,
        "surrogates": VOLATILE_SURROGATES,
        "targets": VOLATILE_TARGETS,
        "spikes": ["50", "50", "50"],
        "code": "V",
        "quant_ions": [128, 114, 117, 98, 95, 65] + [50, 94, 62, 64, 84, 43, 76, 96, 63, 96, 83, 62, 43, 97, 117, 43,
                                                      83, 63, 75, 95, 129, 97, 78, 75, 173, 43, 43, 164, 83, 91, 112, 91,
                                                      104, 106],
        # Where the internal standards and surrogates elute, as positions among the targets.
        "elution": [10.6, 22.6, 30.6, 29.6, 34.7, 11.6],
        "first_scan": 140,
        "scan_step": 27,
        "seconds_per_scan": 1.0,
    },
    "BN": {
        "fraction": "B",
        "internal": SEMIVOLATILE_INTERNAL,
        "surrogates": SEMIVOLATILE_SURROGATES,
        "targets": SEMIVOLATILE_TARGETS,
        "spikes": ["50", "50", "50", "100", "100", "100"],
        "code": "B",
        "quant_ions": [152, 136, 164, 188, 240, 264, 82, 172, 244, 99, 112, 330] + [94, 93, 128, 146, 146, 108, 146,
                                                                                    108, 45, 108, 70, 117, 77, 82, 139,
                                                                                    107, 105, 93, 162, 180, 128, 127,
                                                                                    225, 107, 142, 237, 196, 196, 162,
                                                                                    65, 163, 152, 165, 138, 154, 184,
                                                                                    109, 168, 165, 149, 204, 166, 138,
                                                                                    198, 169, 248, 284, 266, 178, 178,
                                                                                    149, 202, 202, 149, 252, 228, 228,
                                                                                    149, 149, 252, 252, 252, 276, 278,
                                                                                    276],
        "elution": [4.6, 20.7, 34.8, 48.8, 56.7, 61.7, 12.8, 28.7, 52.8, 0.8, 0.3, 44.6],
        "first_scan": 310,
        "scan_step": 19,
        "seconds_per_scan": 1.2,
    },
}

UNITS = {"W": "ug/L", "S": "ug/Kg"}


def compounds(code):
    m = METHODS[code]
    return m["internal"] + m["surrogates"] + m["targets"]


def name_list(code, matrix):
    """The 88-byte records: MDL 7, units 32, name 30, code 4, CAS 11 (right-aligned), base multiplier 4."""
    m = METHODS[code]
    records = []
    n_is, n_s = len(m["internal"]), len(m["surrogates"])
    for i, (name, cas, mdl_w, mdl_s) in enumerate(compounds(code), 1):
        if i <= n_is:
            tag = m["code"] + "I" + "%02d" % i
        elif i <= n_is + n_s:
            tag = m["code"] + "S" + "%02d" % (i - n_is)
        else:
            tag = m["code"] + "%03d" % (i - n_is - n_s)
        mdl = mdl_w if matrix == "W" else mdl_s
        record = cols(mdl, 7) + cols(UNITS[matrix], 32) + cols(name, 30) + cols(tag, 4) + right(cas, 11) + cols("1", 4)
        assert len(record) == 88
        records.append(record)
    return "".join(records)


def surrogate_file(code):
    """3-byte records: the fraction letter, the internal standard and surrogate counts, the spiked amounts."""
    m = METHODS[code]
    records = [cols(m["fraction"], 3), right(len(m["internal"]), 3), right(len(m["surrogates"]), 3)]
    records += [right(amount, 3) for amount in m["spikes"]]
    return "".join(records)


# The compounds spiked into a method's matrix spikes, by their entry number in the name list (the
# number the instrument's report gives them), with the amount added.
MATRIX_SPIKES = {
    "VO": [(14, "50"), (26, "50"), (29, "50"), (36, "50"), (37, "50")],
}


def matrix_spike_file(code):
    """41-byte records: entry number 3 (right-aligned), name 30, compound code 4, concentration 4 (right)."""
    names = {i: record for i, record in enumerate(compounds(code), 1)}
    n_is, n_s = len(METHODS[code]["internal"]), len(METHODS[code]["surrogates"])
    records = []
    for number, concentration in MATRIX_SPIKES[code]:
        tag = METHODS[code]["code"] + "%03d" % (number - n_is - n_s)
        record = right(number, 3) + cols(names[number][0], 30) + cols(tag, 4) + right(concentration, 4)
        assert len(record) == 41
        records.append(record)
    return "".join(records)


def letterhead():
    record = (cols("GREAT LAKES ENVIRONMENTAL LABORATORY", 40) + cols("1450 Industrial Parkway", 40) + cols("Toledo", 20)
              + cols("OH", 2) + cols("43612", 10) + cols("419-555-0142", 12)
              + cols("Analyses performed under the laboratory's certified QA plan.", 61)
              + cols("Results relate only to the samples as received.", 61) + " " * 10)
    assert len(record) == 256
    return record


# ---------------------------------------------------------------------------------------------------
# Quan files: the instrument's quantitation report of one run.
#
#   page header   a title line with the page number, a line with "FILE:", a date line (mm/dd/yy hh:mm:ss),
#                 "SAMPLE:" and the run conditions
#   compound list heading " NO  NAME", then one line per compound: number in columns 1-3, name in 6-35
#   amount table  heading with "%TOT", then one line per compound: number 1-3, quant ion 6-8, scan 10-14,
#                 retention time 16-21, reference and method columns 22-39, area 40-49, amount 53-61,
#                 percent of total 63-68; a compound without a peak is "NOT FOUND" from column 6
# A long report continues on a new page with the page header again and the heading of the section.

LINES_PER_PAGE = 60


def amount_line(number, ion, scan, seconds, ref, rrt, area, amount, total):
    minutes, secs = divmod(int(round(seconds)), 60)
    time = "%d:%02d" % (minutes, secs)
    line = (right(number, 3) + "  " + right(ion, 3) + " " + right(scan, 5) + " " + right(time, 6)
            + "  " + right(ref, 2) + "  " + "%5.3f" % rrt + "  A BB " + right(area, 10) + "   "
            + right("%.3f" % amount, 9) + " " + right("%.2f" % total, 6))
    assert line[5:8] == right(ion, 3) and line[9:14] == right(scan, 5) and line[15:21] == right(time, 6)
    assert line[39:49] == right(area, 10) and line[52:61] == right("%.3f" % amount, 9)
    return line


def not_found_line(number):
    line = right(number, 3) + "  NOT FOUND"
    assert line[5:14] == "NOT FOUND" and len(line) < 20
    return line


def quan_file(run):
    code = run["code"]
    m = METHODS[code]
    names = [c[0] for c in compounds(code)]
    n_is, n_s = len(m["internal"]), len(m["surrogates"])
    assert len(m["quant_ions"]) == len(names) and len(m["elution"]) == n_is + n_s
    rng = random.Random(run["seed"])
    page = {"number": 0, "start": 0}
    out = []

    def page_header():
        page["number"] += 1
        page["start"] = len(out)
        out.append(cols("", 26) + "QUANTITATION REPORT" + cols("", 25) + "PAGE %2d" % page["number"])
        out.append(" FILE: " + cols(run["file"], 12) + "  METHOD: " + cols(run["method"], 10)
                   + "  OPERATOR: " + run["operator"])
        out.append(run["date"] + " " + run["time"] + "   CALI: " + cols(run["cal"], 12) + "  INSTRUMENT: MSD-2")
        out.append("SAMPLE: " + run["sample"])
        out.append("CONDS.: " + run["conditions"])
        out.append("")

    def room(lines_needed):
        return len(out) - page["start"] + lines_needed <= LINES_PER_PAGE

    def new_page(heading):
        while len(out) - page["start"] < LINES_PER_PAGE:
            out.append("")
        page_header()
        out.extend(heading)

    page_header()
    list_heading = [" NO  NAME", " --  ------------------------------"]
    out.extend(list_heading)
    for i, name in enumerate(names, 1):
        if not room(1):
            new_page(list_heading)
        out.append(right(i, 3) + "  " + cols(name.upper(), 30).rstrip())

    # What the run found: internal standards at their nominal amount, surrogates near their spike,
    # the sample's hits, noise-level traces for the rest (below a third of the MDL), a few without a peak.
    # Targets elute in list order; internal standards and surrogates among them (their list position).
    mdl_index = 2 if run["matrix"] == "W" else 3
    rows = []
    for i, c in enumerate(compounds(code), 1):
        name = c[0]
        position = m["elution"][i - 1] if i <= n_is + n_s else i - n_is - n_s
        scan = int(m["first_scan"] + m["scan_step"] * (position - 1)) + rng.randint(-5, 5)
        if i <= n_is:
            amount = float(c[2])
        elif i <= n_is + n_s:
            amount = float(m["spikes"][i - n_is - 1]) * run["surrogate_recovery"][i - n_is - 1] / 100.0
        elif name in run["hits"]:
            amount = run["hits"][name]
        elif name in run["not_found"]:
            amount = None
        else:
            amount = round(float(c[mdl_index]) * rng.uniform(0.02, 0.3), 3)
        rows.append((i, scan, amount))
    total = sum(a for _, _, a in rows if a is not None)
    amount_heading = [" NO  M/Z  SCAN   TIME  REF  RRT    METH  AREA(HGHT)      AMOUNT   %TOT",
                      " --  ---  ----  -----  ---  -----  ----  ----------  ---------  -----"]
    if room(4):
        out.append("")
        out.extend(amount_heading)
    else:
        new_page(amount_heading)
    # Each compound is quantified against the last internal standard eluting before it.
    is_scans = [scan for i, scan, _ in rows if i <= n_is]
    for i, scan, amount in rows:
        if not room(1):
            new_page(amount_heading)
        if amount is None:
            out.append(not_found_line(i))
            continue
        ref = max([k for k, s in enumerate(is_scans, 1) if s <= scan] or [1])
        rrt = scan / is_scans[ref - 1]
        area = int(amount / float(compounds(code)[ref - 1][2]) * rng.uniform(150000, 420000)) + 1
        out.append(amount_line(i, m["quant_ions"][i - 1], scan, scan * m["seconds_per_scan"], ref, rrt, area,
                               amount, 100.0 * amount / total))
    return "\r\n".join(out) + "\r\n"


RUNS = [
    {   # A monitoring well: chlorinated solvents, a trace of toluene, the usual lab traces.
        "name": "SAMPLE1.VO", "code": "VO", "matrix": "W", "seed": 1216,
        "file": "VOA1216C.D", "method": "VOA624.M", "operator": "RJM", "cal": "VCAL1212.D",
        "date": "12/16/26", "time": "14:32:07", "sample": "L26-1216-03 MW-3 5ML",
        "conditions": "5 ML PURGE, 60M X 0.53MM DB-624",
        "surrogate_recovery": [101.6, 96.4, 88.5],
        "hits": {"1,1-Dichloroethene": 7.812, "1,2-Dichloroethene (total)": 184.4, "Trichloroethene": 412.7,
                 "Tetrachloroethene": 63.21, "1,1,1-Trichloroethane": 22.35, "Toluene": 3.104,
                 "Vinyl Chloride": 14.26, "Methylene Chloride": 2.871},
        "not_found": {"Vinyl Acetate", "Bromoform"},
    },
    {   # A soil boring under a fuel tank: aromatics.
        "name": "SAMPLE2.VO", "code": "VO", "matrix": "S", "seed": 1217,
        "file": "VOA1217A.D", "method": "VOA8240.M", "operator": "RJM", "cal": "VCAL1212.D",
        "date": "12/17/26", "time": "09:15:44", "sample": "L26-1216-07 SB-2 4-6FT",
        "conditions": "5 G SOIL, 60M X 0.53MM DB-624",
        "surrogate_recovery": [97.8, 104.3, 91.2],
        "hits": {"Benzene": 48.6, "Toluene": 236.2, "Ethylbenzene": 91.47, "Xylene (total)": 1485.0,
                 "Styrene": 3.66, "Acetone": 27.5, "2-Butanone": 6.2},
        "not_found": {"Vinyl Acetate", "2-Hexanone", "Bromomethane"},
    },
    {   # The method blank of the day: nothing but the common laboratory traces.
        "name": "BLANK1.VO", "code": "VO", "matrix": "W", "seed": 1218,
        "file": "VBLK1216.D", "method": "VOA624.M", "operator": "RJM", "cal": "VCAL1212.D",
        "date": "12/16/26", "time": "10:02:51", "sample": "VBLK1216 METHOD BLANK",
        "conditions": "5 ML PURGE, 60M X 0.53MM DB-624",
        "surrogate_recovery": [99.2, 95.1, 93.7],
        "hits": {"Methylene Chloride": 3.412, "Acetone": 6.93},
        "not_found": {"Carbon Disulfide", "Styrene"},
    },
    {   # Groundwater near a former coal gas plant: polynuclear aromatics and a phthalate.
        "name": "SAMPLE1.BN", "code": "BN", "matrix": "W", "seed": 1219,
        "file": "BNA1219B.D", "method": "BNA625.M", "operator": "KLD", "cal": "BCAL1210.D",
        "date": "12/19/26", "time": "16:48:20", "sample": "L26-1216-03 MW-3 1000ML",
        "conditions": "1000 ML TO 1 ML, 30M X 0.25MM DB-5",
        "surrogate_recovery": [78.4, 82.9, 91.6, 34.2, 51.3, 87.7],
        "hits": {"Naphthalene": 156.3, "2-Methylnaphthalene": 48.9, "Acenaphthene": 22.6, "Fluorene": 14.21,
                 "Phenanthrene": 37.45, "Anthracene": 6.18, "Fluoranthene": 11.9, "Pyrene": 8.84,
                 "bis(2-Ethylhexyl)phthalate": 4.2, "Dibenzofuran": 9.73},
        "not_found": {"Benzoic acid", "Hexachlorocyclopentadiene", "2,4-Dinitrophenol", "Benzo(g,h,i)perylene"},
    },
    {   # Sediment from a drainage ditch: heavier PAHs.
        "name": "SAMPLE2.BN", "code": "BN", "matrix": "S", "seed": 1220,
        "file": "BNA1220A.D", "method": "BNA8270.M", "operator": "KLD", "cal": "BCAL1210.D",
        "date": "12/20/26", "time": "11:07:36", "sample": "L26-1216-09 SD-1 0-6IN",
        "conditions": "30 G TO 1 ML, 30M X 0.25MM DB-5",
        "surrogate_recovery": [71.2, 76.5, 102.9, 68.1, 64.0, 80.3],
        "hits": {"Phenanthrene": 2140.0, "Anthracene": 512.0, "Fluoranthene": 4870.0, "Pyrene": 3915.0,
                 "Benzo(a)anthracene": 1862.0, "Chrysene": 2255.0, "Benzo(b)fluoranthene": 2010.0,
                 "Benzo(k)fluoranthene": 1544.0, "Benzo(a)pyrene": 1733.0, "Indeno(1,2,3-cd)pyrene": 961.0,
                 "Benzo(g,h,i)perylene": 884.0, "bis(2-Ethylhexyl)phthalate": 245.0},
        "not_found": {"Benzoic acid", "4-Nitrophenol", "2,4-Dinitrophenol"},
    },
]



def spiked_runs():
    """A groundwater sample and its matrix spike and duplicate: 50 ug/L of each compound of MATRIX.VO
    added to two more 5 ml portions. The unspiked sample's amounts plus what each portion recovered."""
    found = {"1,1-Dichloroethene": 0.852, "Trichloroethene": 8.41, "Benzene": 0.618, "Toluene": 1.73,
             "Methylene Chloride": 2.14, "Acetone": 5.37}
    not_found = {"Chlorobenzene", "Vinyl Acetate", "Bromoform"}
    recovered = [  # percent of the spike recovered in the MS and in the MSD
        ("1,1-Dichloroethene", 92.4, 88.2), ("Trichloroethene", 104.1, 109.3), ("Benzene", 97.2, 95.0),
        ("Toluene", 99.1, 102.4), ("Chlorobenzene", 95.3, 93.1),
    ]
    runs = []
    for suffix, seed, file, time, surrogates, column in [
            ("", 1221, "VOA1218B.D", "11:26:40", [98.7, 94.2, 90.8], None),
            ("MS", 1222, "VOA1218C.D", "12:04:13", [100.3, 97.6, 92.5], 1),
            ("MSD", 1223, "VOA1218D.D", "12:41:58", [96.9, 99.0, 89.4], 2)]:
        hits = dict(found)
        missing = set(not_found)
        if column:
            for name, ms, msd in recovered:
                hits[name] = round(found.get(name, 0.0) + 50.0 * (ms, msd)[column - 1] / 100.0, 3)
                missing.discard(name)
        runs.append({
            "name": "MW5%s.VO" % suffix, "code": "VO", "matrix": "W", "seed": seed,
            "file": file, "method": "VOA624.M", "operator": "RJM", "cal": "VCAL1212.D",
            "date": "12/18/26", "time": time, "sample": "L26-1218-05%s MW-5 5ML" % suffix,
            "conditions": "5 ML PURGE, 60M X 0.53MM DB-624",
            "surrogate_recovery": surrogates, "hits": hits, "not_found": missing,
        })
    return runs


RUNS += spiked_runs()


def batch_record(quan, blank, client, lab, client_sample, received, sampled, extracted, analysed, matrix,
                 dilution, surrogate_dilution):
    record = (cols(quan, 14) + cols(blank, 14) + cols(client, 30) + cols(lab, 14) + cols(client_sample, 24)
              + cols(received, 10) + cols(sampled, 10) + cols(extracted, 10) + cols(analysed, 10) + cols(matrix, 1)
              + right(dilution, 8) + right(surrogate_dilution, 8))
    assert len(record) == 153
    return record


def batch_list():
    return "".join([
        batch_record("SAMPLE1.VO", "BLANK1.VO", "Riverside Water Authority", "L26-1216-03", "MW-3 DOWNGRADIENT",
                     "12-14-2026", "12-13-2026", "12-16-2026", "12-16-2026", "W", "1", "1"),
        batch_record("SAMPLE2.VO", "BLANK1.VO", "Maumee Fuel Terminal", "L26-1216-07", "SB-2 4-6 FT",
                     "12-14-2026", "12-12-2026", "12-17-2026", "12-17-2026", "S", "1", "1"),
        batch_record("SAMPLE1.BN", "BBLK1218.D", "Riverside Water Authority", "L26-1216-03", "MW-3 DOWNGRADIENT",
                     "12-14-2026", "12-13-2026", "12-18-2026", "12-19-2026", "W", "1", "1"),
    ])


def hold_line(lab, analysed, time, extracted, run_file, matrix, recoveries):
    """One line of a surrogate hold file: the item count, six texts, a recovery per surrogate."""
    items = [" %d " % (len(recoveries) + 6), lab, analysed, time, extracted, run_file, matrix]
    items += [" %d" % r for r in recoveries]
    return ",".join(items) + "\r\n"


def hold_files():
    """Samples printed since the last surrogate report, so that the report can be printed at once."""
    return {
        "SURRHOLD.VO": "".join([
            hold_line("L26-1209-01", "12/09/26", "09:14:52", "12-09-2026", "VOA1209A.D", "water", [98, 103, 95]),
            hold_line("L26-1209-02", "12/09/26", "10:02:17", "12-09-2026", "VOA1209B.D", "water", [101, 97, 92]),
            hold_line("L26-1210-04", "12/10/26", "08:47:30", "12-10-2026", "VOA1210A.D", "soil", [88, 112, 104]),
        ]),
        "SURRHOLD.BN": "".join([
            hold_line("L26-1209-01", "12/11/26", "13:20:05", "12-10-2026", "BNA1211A.D", "water",
                      [72, 81, 66, 54, 77, 91]),
            hold_line("L26-1210-04", "12/11/26", "14:11:48", "12-10-2026", "BNA1211B.D", "soil",
                      [64, 70, 59, 48, 83, 102]),
        ]),
    }


# A season of volatile surrogate recoveries: the hold files the weekly surrogate reports archived from
# September to November (SR + the last six timer digits of the report + ".VO"), so that in-house control
# limits and charts can be drawn at once. Recoveries scatter around each surrogate's usual level; a few
# samples fall out (a foaming sample, a leaking purge vessel, matrix interference), and in late October
# 4-Bromofluorobenzene runs low for a while (an ageing trap).
SEASON_SURROGATES = [(100.0, 3.5), (98.0, 5.0), (103.0, 6.0)]  # Toluene-d8, 4-Bromofluorobenzene, DCE-d4
# (the sample's place in the season from 0, the surrogate from 0): its recovery.
SEASON_OUTLIERS = {(9, 0): 71, (27, 1): 131, (48, 2): 64, (66, 0): 118}


def season_archives():
    """(archive name, the hold file's text, when the report ran) for each week of the season."""
    import datetime
    rng = random.Random(2026)
    archives = []
    samples = 0
    week = datetime.date(2026, 9, 1)
    while week < datetime.date(2026, 12, 1):
        lines = []
        for day_offset in sorted(rng.sample(range(5), rng.randint(2, 4))):
            day = week + datetime.timedelta(days=day_offset)
            for n in range(1, rng.randint(1, 3) + 1):
                lab = "L26-%02d%02d-%02d" % (day.month, day.day, n)
                matrix = "soil" if rng.random() < 0.3 else "water"
                hour, minute, second = 8 + 2 * n + rng.randint(0, 1), rng.randint(0, 59), rng.randint(0, 59)
                recoveries = []
                for k, (mean, sd) in enumerate(SEASON_SURROGATES):
                    level = mean - (9 if k == 1 and datetime.date(2026, 10, 19) <= day <= datetime.date(2026, 11, 6)
                                    else 0)
                    value = round(rng.gauss(level, sd))
                    recoveries.append(SEASON_OUTLIERS.get((samples, k), value))
                samples += 1
                # The instrument's date on most runs; the date typed on the entry screen on some.
                analysed = day.strftime("%m/%d/%y") if rng.random() < 0.8 else day.strftime("%m-%d-%Y")
                lines.append(hold_line(lab, analysed, "%02d:%02d:%02d" % (hour, minute, second),
                                       day.strftime("%m-%d-%Y"), "VOA%02d%02d%s.D" % (day.month, day.day, "ABC"[n - 1]),
                                       matrix, recoveries))
        report = datetime.datetime.combine(week + datetime.timedelta(days=4), datetime.time(16, rng.randint(0, 59),
                                                                                            rng.randint(0, 59)))
        hundredths = ((report.hour * 60 + report.minute) * 60 + report.second) * 100
        archives.append(("SR%s.VO" % str(hundredths)[-6:], "".join(lines), report))
        week += datetime.timedelta(days=7)
    return archives


# The spike recoveries of the season's matrix spikes, per compound of MATRIX.VO in its order: the mean and
# standard deviation of the recovery, in percent.
SEASON_SPIKES = [(101, 9), (98, 7), (100, 6), (97, 6), (99, 7)]
# Spiked samples whose runs went wrong: (spiked sample of the season from 0, compound) -> MS and MSD
# recovery.
SEASON_SPIKE_OUTLIERS = {(9, 2): (62, 64), (17, 1): (96, 131)}


def season_spikes():
    """MSHIST.VO: a spiked sample a line, its ID, the date analysed, the matrix code, then for each
    compound of MATRIX.VO its amount in the sample, the MS and the MSD (ug/L or ug/Kg, 50 spiked)."""
    import datetime
    rng = random.Random(5150)
    lines = ["# MS/MSD history of the volatiles: spiked sample, date analysed, matrix, then per compound",
             "# of MATRIX.VO the amounts in the sample, the matrix spike and the duplicate"]
    day = datetime.date(2026, 9, 2)
    n = 0
    while day < datetime.date(2026, 12, 1):
        matrix = "S" if n % 4 == 3 else "W"
        fields = ["MS%02d%02d-%s" % (day.month, day.day, "S" if matrix == "S" else "W"), day.strftime("%m/%d/%y"),
                  matrix]
        for k, (mean, sd) in enumerate(SEASON_SPIKES):
            sample = 0.0 if rng.random() < 0.8 else round(rng.uniform(1, 6), 1)
            ms = rng.gauss(mean, sd)
            msd = ms + rng.gauss(0, 3)
            ms, msd = SEASON_SPIKE_OUTLIERS.get((n, k), (ms, msd))
            fields += ["%.1f" % sample, "%.1f" % (sample + ms / 2), "%.1f" % (sample + msd / 2)]
        lines.append(" ".join(fields))
        n += 1
        day += datetime.timedelta(days=3 + rng.randint(0, 1))
    return "".join(line + "\r\n" for line in lines)


# The methods' settings for electronic deliverables and holding-time checks (METHODS.CFG): the method
# names, the deliverable's matrix codes and units, the portions analysed, the holding times of SW-846,
# the reporting limits that differ from the MDL, and the acceptance limits of the matrix spike compounds
# of MATRIX.VO (recovery low-high and RPD maximum, percent).
VOLATILE_SPIKE_LIMITS = [  # name as MATRIX.VO writes it, water limits, water RPD, soil limits, soil RPD
    ("1,1-Dichloroethene", "61-145", "14", "59-172", "22"),
    ("Trichloroethene", "71-120", "14", "62-137", "24"),
    ("Benzene", "76-127", "11", "66-142", "21"),
    ("Toluene", "76-125", "13", "59-139", "21"),
    ("Chlorobenzene", "75-130", "13", "60-133", "21"),
]


def method_settings():
    lines = [
        "; CHEMREP method settings: what the electronic deliverables and the holding-time",
        "; checks need of each method beyond its name lists. [LAB] holds the laboratory's",
        "; values, and each method has a section of its list code. Keys of one matrix",
        "; begin with water., soil. or air.; holding times are days, limits are in the",
        "; units of the name list. An empty value, or a key left out, sets nothing.",
        "",
        "[LAB]",
        "lab_name_code = GLEL",
        "data_provider = GLEL",
        "default_sdg = GLEL2612",
        "analysis_location = LB",
        "qc_level = 2",
        "",
        "[VO]",
        "analytical_method = SW8260B",
        "prep_method = SW5030B",
        "soil.prep_method = SW5035",
        "holding_days.sampled_to_analysed = 14",
        "water.matrix_code = WG",
        "water.result_unit = ug/L",
        "water.subsample_amount = 5",
        "water.subsample_unit = mL",
        "soil.matrix_code = SO",
        "soil.result_unit = ug/kg",
        "soil.subsample_amount = 5",
        "soil.subsample_unit = g",
        "air.matrix_code = AA",
        "air.result_unit = ng",
        "air.subsample_amount = 1",
        "air.subsample_unit = L",
        "; reporting limits above the MDL, by CAS number: acetone and methylene chloride",
        "; are common in blanks",
        "water.reporting_limit.67-64-1 = 20",
        "water.reporting_limit.75-09-2 = 10",
        "soil.reporting_limit.67-64-1 = 20",
        "soil.reporting_limit.75-09-2 = 10",
        "; the matrix spike compounds of MATRIX.VO",
    ]
    for name, water, water_rpd, soil, soil_rpd in VOLATILE_SPIKE_LIMITS:
        lines += ["water.recovery.%s = %s" % (name, water), "water.rpd.%s = %s" % (name, water_rpd),
                  "soil.recovery.%s = %s" % (name, soil), "soil.rpd.%s = %s" % (name, soil_rpd)]
    lines += [
        "",
        "[BN]",
        "analytical_method = SW8270C",
        "prep_method = SW3510C",
        "soil.prep_method = SW3550B",
        "water.holding_days.sampled_to_extracted = 7",
        "soil.holding_days.sampled_to_extracted = 14",
        "holding_days.extracted_to_analysed = 40",
        "water.matrix_code = WG",
        "water.result_unit = ug/L",
        "water.subsample_amount = 1000",
        "water.subsample_unit = mL",
        "soil.matrix_code = SO",
        "soil.result_unit = ug/kg",
        "soil.subsample_amount = 30",
        "soil.subsample_unit = g",
    ]
    return "".join(line + "\r\n" for line in lines)


def epa_header():
    """The contract header of the EPA forms: the values the first data sheet of a run offers."""
    values = [("GREAT LAKES ENV LAB", 25), ("68-D6-0042", 11), ("GLEL", 7), ("24117", 6), ("", 7),
              ("MW3", 6), ("LOW", 6), ("CAP", 6), ("SEPF", 4), ("N", 3)]
    return ",".join(cols(text, width) for text, width in values) + "\r\n"


# ---------------------------------------------------------------------------------------------------
# GC/MS tunes: the ion abundance criteria of the BFB (volatiles) and DFTPP (semivolatiles) tunes, and
# the spectrum listing of one tune run of each, as the data system exports it ("m/z abundance").

TUNE_CRITERIA = {
    "BFB": [("50", "15.0-40.0 of 95"), ("75", "30.0-60.0 of 95"), ("95", "base peak"), ("96", "5.0-9.0 of 95"),
            ("173", "less than 2.0 of 174"), ("174", "greater than 50.0 of 95"), ("175", "5.0-9.0 of 174"),
            ("176", "greater than 95.0 and less than 101.0 of 174"), ("177", "5.0-9.0 of 176")],
    "DFTPP": [("51", "30.0-60.0 of 198"), ("68", "less than 2.0 of 69"), ("70", "less than 2.0 of 69"),
              ("127", "40.0-60.0 of 198"), ("197", "less than 1.0 of 198"), ("198", "base peak"),
              ("199", "5.0-9.0 of 198"), ("275", "10.0-30.0 of 198"), ("365", "greater than 1.00 of 198"),
              ("441", "present but less than 443"), ("442", "greater than 40.0 of 198"),
              ("443", "17.0-23.0 of 442")],
}


def tune_criteria():
    lines = [
        "# Ion abundance criteria of the GC/MS tunes, read by the BFB and DFTPP tune reports (Form V).",
        "# A section per tune compound, a criterion a line: the m/z, then one of",
        "#   base peak                                the most abundant ion of the spectrum",
        "#   LOW-HIGH of REF                          LOW <= percent of mass REF <= HIGH",
        "#   less than X of REF                       percent of mass REF < X",
        "#   greater than X of REF                    percent of mass REF > X",
        "#   greater than X and less than Y of REF    X < percent of mass REF < Y",
        "#   present but less than REF                some abundance, and less than that of mass REF",
        "# A percent is judged as the form prints it, at the decimals of its limits (at least one).",
    ]
    for section in ("BFB", "DFTPP"):
        lines += ["", "[%s]" % section]
        lines += ["%-4s %s" % (mass, criterion) for mass, criterion in TUNE_CRITERIA[section]]
    return "\r\n".join(lines) + "\r\n"


# The spectra: the abundance of every mass the data system listed (a tune run that meets its criteria).
BFB_SPECTRUM = [(36, 412), (37, 1836), (38, 2950), (49, 3120), (50, 21840), (51, 6410), (56, 1125), (57, 2390),
                (61, 2215), (62, 3390), (63, 3875), (68, 2940), (69, 4210), (73, 1380), (74, 14260), (75, 48260),
                (76, 3810), (79, 1960), (81, 1748), (87, 2140), (88, 6890), (93, 1120), (94, 1530), (95, 100000),
                (96, 6590), (115, 1010), (117, 870), (141, 1320), (143, 1290), (155, 840), (157, 815),
                (173, 612), (174, 78410), (175, 5790), (176, 75630), (177, 5020)]
DFTPP_SPECTRUM = [(50, 21750), (51, 41260), (57, 3380), (68, 520), (69, 44930), (70, 410), (74, 12840),
                  (75, 24990), (77, 40870), (78, 5030), (107, 8460), (108, 5780), (110, 14870), (127, 51960),
                  (128, 3230), (129, 1780), (135, 9870), (168, 6990), (169, 4830), (180, 3950), (181, 2870),
                  (186, 1590), (197, 310), (198, 100000), (199, 6810), (225, 2670), (255, 12530), (256, 2810),
                  (275, 23960), (276, 4170), (323, 3120), (365, 3240), (366, 760), (441, 9030), (442, 62150),
                  (443, 12330), (444, 1680)]


def abundance_listing(title, spectrum):
    lines = ["# " + title, "# m/z  abundance"] + ["%5d %10d" % (mz, abundance) for mz, abundance in spectrum]
    return "\r\n".join(lines) + "\r\n"


def write(relative, text):
    path = os.path.join(DEMO, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(text.encode("ascii"))


def main():
    for code in METHODS:
        for matrix in ("W", "S"):
            write("NAMES.%s%s" % (code, matrix), name_list(code, matrix))
        write("SURROGAT.%s" % code, surrogate_file(code))
    for code in MATRIX_SPIKES:
        write("MATRIX.%s" % code, matrix_spike_file(code))
    write("REPORTS.FRM", letterhead())
    for run in RUNS:
        write(os.path.join("quan", run["name"]), quan_file(run))
    write("BATCH.CRP", batch_list())
    write("MSHIST.VO", season_spikes())
    write("CHEMREP.EPA", epa_header())
    write("METHODS.CFG", method_settings())
    write("TUNE.CFG", tune_criteria())
    write("quan/BFB1216A.TXT", abundance_listing("BFB tune BFB1216A.D, MSD-2, 12/16/26 08:05, scan 312 less background",
                                                BFB_SPECTRUM))
    write("quan/DFT1219A.TXT", abundance_listing("DFTPP tune DFT1219A.D, MSD-1, 12/19/26 07:40, scan 846 less background",
                                                DFTPP_SPECTRUM))
    for name, text in hold_files().items():
        write(name, text)
    for name, text, reported in season_archives():
        write(name, text)
        # An archive keeps the time of its last line: the archives are read back oldest first.
        stamp = reported.timestamp()
        os.utime(os.path.join(DEMO, name), (stamp, stamp))


if __name__ == "__main__":
    main()
