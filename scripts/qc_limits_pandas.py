#!/usr/bin/env python3
"""The surrogate control limits of hold files computed with pandas: a yardstick for `chemrep qc`.

    python3 scripts/qc_limits_pandas.py HOLD_FILE...

Reads the hold lines (item count, sample, date and time analysed, date extracted, run file, matrix, then
one recovery a surrogate), and prints for each matrix and surrogate column the count, mean, standard
deviation and the warning (mean +/- 2 sd) and control (mean +/- 3 sd) limits, lower limits not below 0:
the figures of chemrep's QCLIMITS files, without its rules, points and charts. A recovery that is not a
number is left out, as chemrep leaves it out.
"""
import sys

import pandas as pd

FIRST_RECOVERY = 7


def main(paths):
    frames = [pd.read_csv(p, header=None, dtype=str, skipinitialspace=True, on_bad_lines="skip",
                          encoding="latin-1") for p in paths]
    lines = pd.concat(frames, ignore_index=True)
    lines[6] = lines[6].str.strip()
    recoveries = lines.iloc[:, FIRST_RECOVERY:].apply(pd.to_numeric, errors="coerce")
    recoveries["matrix"] = lines[6]
    for matrix, group in recoveries.groupby("matrix"):
        values = group.drop(columns="matrix")
        n, mean, sd = values.count(), values.mean(), values.std(ddof=1)
        for column in values.columns:
            if n[column] == 0:
                continue
            m, s = mean[column], sd[column]
            print("%s,%d,%d,%.1f,%.1f,%.1f,%.1f,%.1f,%.1f" % (
                matrix, column - FIRST_RECOVERY + 1, n[column], m, s, max(0.0, m - 2 * s), m + 2 * s,
                max(0.0, m - 3 * s), m + 3 * s))


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    main(sys.argv[1:])
