#!/usr/bin/env python3
"""Reads a CHEMREP deliverable (the 3-file layout) with Python's own zipfile and csv modules and checks it
column by column against the client's layouts as they are written down for the laboratory, independently
of CHEMREP's own table: the header of each file in order, the required columns filled, the value lists,
the dates, and a non-detect holding U, no result and its limit. Prints one line per problem and a
summary of each file; exit status 0 when there is no problem."""
import csv
import io
import re
import sys
import zipfile

SAMPLE = """#data_provider sys_sample_code sample_name sample_matrix_code sample_type_code sample_source
parent_sample_code sample_delivery_group sample_date sys_loc_code start_depth end_depth depth_unit
chain_of_custody sent_to_lab_date sample_receipt_date sampler sampling_company_code sampling_reason
sampling_technique task_code collection_quarter composite_yn composite_desc sample_class custom_field_1
custom_field_2 custom_field_3 comment""".split()
TEST_RESULT = """sys_sample_code lab_anl_method_name analysis_date fraction column_number test_type lab_matrix_code
analysis_location basis container_id dilution_factor prep_method prep_date leachate_method leachate_date
lab_name_code qc_level lab_sample_id percent_moisture subsample_amount subsample_amount_unit analyst_name
instrument_id comment preservative final_volume final_volume_unit cas_rn chemical_name result_value
result_error_delta result_type_code reportable_result detect_flag lab_qualifiers validator_qualifiers
interpreted_qualifiers validated_yn method_detection_limit reporting_detection_limit quantitation_limit
result_unit detection_limit_unit tic_retention_time minimum_detectable_conc counting_error uncertainty
critical_value validation_level result_comment qc_original_conc qc_spike_added qc_spike_measured
qc_spike_recovery qc_dup_original_conc qc_dup_spike_added qc_dup_spike_measured qc_dup_spike_recovery
qc_rpd qc_spike_lcl qc_spike_ucl qc_rpd_cl qc_spike_status qc_dup_spike_status qc_rpd_status lab_sdg""".split()
BATCH = """sys_sample_code lab_anl_method_name analysis_date fraction column_number test_type test_batch_type
test_batch_id""".split()
LAYOUT = {"Sample_v3": SAMPLE, "TestResultQC_v3": TEST_RESULT, "Batch_v3": BATCH}

REQUIRED_RESULT = """sys_sample_code analysis_date lab_anl_method_name fraction test_type lab_matrix_code
analysis_location lab_name_code qc_level lab_sample_id subsample_amount subsample_amount_unit cas_rn
chemical_name result_type_code reportable_result detect_flag result_unit detection_limit_unit lab_sdg
dilution_factor""".split()
REQUIRED = {
    "Sample_v3": ["#data_provider", "sys_sample_code", "sample_matrix_code", "sample_type_code"],
    "TestResultQC_v3": REQUIRED_RESULT,
    "Batch_v3": BATCH,
}
VALUES = {
    "fraction": {"D", "T"},
    "column_number": {"NA"},
    "reportable_result": {"Yes", "No"},
    "detect_flag": {"Y", "N"},
    "result_type_code": {"TRG", "SUR", "IS", "TIC"},
    "sample_type_code": {"N", "FD", "TB", "LB", "MS", "SD"},
    "test_batch_type": {"Prep", "Analysis"},
}
TEST_TYPE = re.compile(r"INITIAL|REEXTRACT[1-9][0-9]*|DILUTION[1-9][0-9]*")
DATE_TIME = re.compile(r"(0[1-9]|1[0-2])/(0[1-9]|[12][0-9]|3[01])/[0-9]{4} ([01][0-9]|2[0-3]):[0-5][0-9]")
DATES = {"sample_date", "sent_to_lab_date", "sample_receipt_date", "analysis_date", "prep_date", "leachate_date"}
NUMBERS = {"dilution_factor", "percent_moisture", "subsample_amount", "result_value", "method_detection_limit",
           "reporting_detection_limit", "qc_original_conc", "qc_spike_added", "qc_spike_measured",
           "qc_spike_recovery", "qc_dup_original_conc", "qc_dup_spike_added", "qc_dup_spike_measured",
           "qc_dup_spike_recovery", "qc_rpd", "qc_spike_lcl", "qc_spike_ucl", "qc_rpd_cl"}


def is_number(text):
    try:
        float(text)
        return True
    except ValueError:
        return False


def check(path):
    problems = []
    with zipfile.ZipFile(path) as archive:
        names = archive.namelist()
        for file_name, columns in LAYOUT.items():
            members = [n for n in names if n.endswith("." + file_name + ".txt")]
            if len(members) != 1:
                problems.append(f"{file_name}: {len(members)} members")
                continue
            text = archive.read(members[0]).decode("utf-8")
            rows = list(csv.reader(io.StringIO(text, newline="")))
            if rows[0] != columns:
                problems.append(f"{file_name}: header {rows[0]}")
            body = [dict(zip(rows[0], r)) for r in rows[1:]]
            for n, row in enumerate(body, 1):
                if len(row) != len(columns):
                    problems.append(f"{file_name} row {n}: {len(row)} fields")
                for column in REQUIRED[file_name]:
                    if not row.get(column):
                        problems.append(f"{file_name} row {n} {column}: empty")
                for column, text in row.items():
                    if not text:
                        continue
                    if column in VALUES and text not in VALUES[column]:
                        problems.append(f"{file_name} row {n} {column}: {text!r} not listed")
                    if column == "test_type" and not TEST_TYPE.fullmatch(text):
                        problems.append(f"{file_name} row {n} test_type: {text!r}")
                    if column in DATES and not DATE_TIME.fullmatch(text):
                        problems.append(f"{file_name} row {n} {column}: {text!r} no MM/DD/YYYY HH:MM")
                    if column in NUMBERS and not is_number(text):
                        problems.append(f"{file_name} row {n} {column}: {text!r} no number")
                if row.get("detect_flag") == "N" and ("U" not in row["lab_qualifiers"] or row["result_value"]
                                                      or not row["reporting_detection_limit"]):
                    problems.append(f"{file_name} row {n}: a non-detect without U and its limit, or with a value")
                if row.get("detect_flag") == "Y" and not row.get("result_value"):
                    problems.append(f"{file_name} row {n}: a detect without a value")
            print(f"{file_name}: {len(body)} rows")
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(check(sys.argv[1]))
