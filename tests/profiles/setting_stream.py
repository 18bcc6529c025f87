"""Writes the data of a profile's numbered setting stream as qpdf decodes it.

setting_stream.py FILE KEY OUT

qpdf's JSON form of FILE leads from the catalog through the profile container to the
profile's "Data" dictionary and the object under KEY; qpdf then writes that stream's
filtered data to OUT. Exits with 1 when the setting is missing or not a stream.
"""
import json
import re
import subprocess
import sys

REFERENCE = re.compile(r"^(\d+) (\d+) R$")


def main(path, key, out):
    text = subprocess.run(["qpdf", "--json=2", "--json-key=qpdf", path],
                          check=True, capture_output=True, text=True).stdout
    objects = json.loads(text)["qpdf"][1]

    def resolve(value):
        if isinstance(value, str) and REFERENCE.match(value):
            entry = objects["obj:" + value]
            return entry["value"] if "value" in entry else entry["stream"]["dict"]
        return value

    root = resolve(objects["trailer"]["value"]["/Root"])
    container = resolve(root["/TOLK:Ostrivo"])
    profile = None
    for name in ("/JobProfile4", "/JobProfile3", "/JobProfile2", "/JobProfile"):
        if name in container:
            profile = resolve(container[name])
            break
    data = resolve(profile["/Data"])
    target = data.get("/" + key)
    match = REFERENCE.match(target) if isinstance(target, str) else None
    if not match or "stream" not in objects["obj:" + target]:
        sys.exit(1)
    with open(out, "wb") as handle:
        subprocess.run(["qpdf", "--show-object=" + match.group(1), "--filtered-stream-data",
                        path], check=True, stdout=handle)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], sys.argv[3])
