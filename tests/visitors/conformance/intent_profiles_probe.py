"""Lists the output intents of the corpus files that pikepdf opens and writes each embedded
destination profile to a file of the folder given, one line per intent:
file<TAB>subtype<TAB>profile file (empty without an embedded profile).

Arguments: the corpus folder, the output folder, the largest file size to look at.
"""
import glob
import os
import sys

import pikepdf


def main(corpus, out, max_size):
    count = 0
    for path in sorted(glob.glob(f"{corpus}/pdfjs/*.pdf") + glob.glob(f"{corpus}/qpdf/*.pdf")):
        if os.path.getsize(path) > max_size or "bomb" in os.path.basename(path):
            continue
        try:
            pdf = pikepdf.open(path)
            intents = list(pdf.Root.get("/OutputIntents", []))
        except Exception:
            continue
        for intent in intents:
            try:
                subtype = str(intent.get("/S", ""))
                profile = ""
                if "/DestOutputProfile" in intent:
                    profile = f"{out}/profile-{count}.icc"
                    count += 1
                    with open(profile, "wb") as f:
                        f.write(intent.DestOutputProfile.read_bytes())
                print(f"{path}\t{subtype}\t{profile}")
            except Exception:
                continue


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], int(sys.argv[3]))
