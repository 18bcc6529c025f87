"""Prints, for the file given, one line per page group, form group and soft mask: its page, its
blending colour space (its family name, "ICCBased N", or "none") and a mask's backdrop. Resource
names are left out (a writer may rename them) and only the resources the page's content uses
are read; the lines of a page are sorted."""
import sys

import pikepdf


def space(group):
    if group is None:
        return "nogroup"
    cs = group.get("/CS")
    if cs is None:
        return "none"
    if isinstance(cs, pikepdf.Name):
        return str(cs)[1:]
    return "ICCBased %d" % int(cs[1].N)


def main(path):
    pdf = pikepdf.open(path)
    for n, page in enumerate(pdf.pages, 1):
        print("page%d %s" % (n, space(page.obj.get("/Group"))))
        resources = page.obj.get("/Resources", pikepdf.Dictionary())
        used = {}
        for operands, operator in pikepdf.parse_content_stream(page):
            if str(operator) in ("Do", "gs") and operands:
                used.setdefault(str(operator), []).append(operands[0])
        xobjects = resources.get("/XObject", pikepdf.Dictionary())
        states = resources.get("/ExtGState", pikepdf.Dictionary())
        lines = []
        for name in used.get("Do", []):
            lines.append("page%d form %s" % (n, space(xobjects[name].get("/Group"))))
        for name in used.get("gs", []):
            smask = states[name].get("/SMask")
            if not isinstance(smask, pikepdf.Dictionary):
                continue
            bc = smask.get("/BC")
            backdrop = "none" if bc is None else " ".join("%.2f" % float(v) for v in bc)
            lines.append("page%d mask %s %s bc %s" % (n, str(smask.S)[1:],
                                                      space(smask.G.get("/Group")), backdrop))
        for line in sorted(lines):
            print(line)


if __name__ == "__main__":
    main(sys.argv[1])
