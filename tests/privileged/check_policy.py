#!/usr/bin/env python3
"""Checks the built polkit action: valid against polkit's own DTD (as
polkitd would parse it), one action that only an administrator of the
active session may grant, run through pkexec for the installed helper.

usage: check_policy.py <policy file> <installed helper path>
Exit 77 (skipped) when xmllint or polkit's DTD is not installed."""
import os
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET

DTD = "/usr/share/polkit-1/policyconfig-1.dtd"
ACTION = "org.veldrake.Veldrake.set-cpu-online"


def main():
    policy, helper = sys.argv[1], sys.argv[2]
    if shutil.which("xmllint") is None or not os.path.exists(DTD):
        print("xmllint or " + DTD + " is missing: skipped")
        return 77
    valid = subprocess.run(["xmllint", "--noout", "--nonet", "--dtdvalid", DTD, policy])
    if valid.returncode != 0:
        print("not valid against " + DTD)
        return 1

    root = ET.parse(policy).getroot()
    actions = root.findall("action")
    problems = []
    if [a.get("id") for a in actions] != [ACTION]:
        problems.append("actions: %s" % [a.get("id") for a in actions])
    else:
        action = actions[0]
        defaults = {d.tag: d.text for d in action.find("defaults")}
        want = {"allow_any": "no", "allow_inactive": "no", "allow_active": "auth_admin_keep"}
        if defaults != want:
            problems.append("defaults: %s" % defaults)
        notes = {a.get("key"): a.text for a in action.findall("annotate")}
        if notes != {"org.freedesktop.policykit.exec.path": helper}:
            problems.append("annotations: %s" % notes)
        if not os.path.isabs(helper):
            problems.append("helper path is not absolute: " + helper)
        if "$(command_line)" not in (action.findtext("message") or ""):
            problems.append("the message does not show the requested change")
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
