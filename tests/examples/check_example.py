#!/usr/bin/env python3
"""glowmere-check finds nothing in an example: no error and no warning.
usage: check_example.py <glowmere-check> <example folder>"""
import json
import subprocess
import sys

checker, folder = sys.argv[1], sys.argv[2]
result = subprocess.run([checker, "--json", folder], capture_output=True, text=True)
report = json.loads(result.stdout) if result.stdout.strip() else {}
findings = report.get("findings")
if result.returncode != 0 or findings != []:
    print("FAILED: glowmere-check ended with %d on %s:\n%s%s" % (result.returncode, folder, result.stdout, result.stderr))
    sys.exit(1)
print("passed: no finding in %s" % folder)
