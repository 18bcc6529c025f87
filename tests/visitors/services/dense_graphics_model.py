#!/usr/bin/python3
"""Writes dense-graphics fixture pages with pikepdf into the folder given, and beside each page
the parameters that a model of the suggestion computes from the page's points: dense.txt holds
one line per page, "name total count radius rows cells", the radius with 12 significant digits,
then for each of the cells of the final grid that hold points its row, column and count.

The model: the points of every path (a move or line one, a rectangle its four corners, a curve
its three points, a short curve its two) mapped to the page are counted on a grid of 128 by 128
cells over the area, bounds inclusive, the last row and column taking the upper bounds. The
suggestion is 5 times the root of a cell's area as radius and 25 times the mean count of a cell
as count; while some window of 5 by 5 cells holds no point, the count (at least 1) and radius of
the current grid are taken and the grid is halved in both directions by merging 2 by 2 cells, as
long as it has more than 9 rows and columns."""
import math
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name

AREA = (0.0, 0.0, 200.0, 200.0)


def mul(m, n):
    """m then n, both as (a b c d e f)."""
    a, b, c, d, e, f = m
    A, B, C, D, E, F = n
    return (a * A + b * C, a * B + b * D, c * A + d * C, c * B + d * D, e * A + f * C + E,
            e * B + f * D + F)


def apply(m, x, y):
    a, b, c, d, e, f = m
    return (a * x + c * y + e, b * x + d * y + f)


def model(points, area):
    x0, y0, x1, y1 = area
    n = 128
    cw, ch = (x1 - x0) / n, (y1 - y0) / n
    grid = [[0] * n for _ in range(n)]
    total = 0
    for x, y in points:
        if x0 <= x <= x1 and y0 <= y <= y1:
            col = min(int((x - x0) / cw), n - 1)
            row = min(int((y - y0) / ch), n - 1)
            grid[row][col] += 1
            total += 1
    rows = cols = n
    radius = 5 * math.sqrt(cw * ch)
    count = 25 * total // (rows * cols)
    while rows - 2 > 2:
        # Window sums from a table of prefix sums.
        pre = [[0] * (cols + 1) for _ in range(rows + 1)]
        for r in range(rows):
            for c in range(cols):
                pre[r + 1][c + 1] = grid[r][c] + pre[r][c + 1] + pre[r + 1][c] - pre[r][c]
        smallest = min(
            pre[rr + 3][cc + 5] - pre[rr - 2][cc + 5] - pre[rr + 3][cc] + pre[rr - 2][cc]
            for rr in range(2, rows - 2) for cc in range(0, cols - 4))
        if smallest > 0:
            break
        radius = 5 * math.sqrt(cw * ch)
        count = max(25 * total // (rows * cols), 0)
        if count < 2:
            count = 1
        if rows <= 9 or cols <= 9:
            break
        grid = [[grid[2 * r][2 * c] + grid[2 * r + 1][2 * c] + grid[2 * r][2 * c + 1] +
                 grid[2 * r + 1][2 * c + 1] for c in range(cols // 2)] for r in range(rows // 2)]
        rows, cols, cw, ch = rows // 2, cols // 2, cw * 2, ch * 2
    cells = [(r, c, grid[r][c]) for r in range(rows) for c in range(cols) if grid[r][c]]
    return total, count, radius, rows, cells


def page_with(pdf, content, resources=None):
    page = pdf.add_blank_page(page_size=(200, 200))
    page.obj.Contents = pdf.make_indirect(pikepdf.Stream(pdf, content.encode()))
    if resources is not None:
        page.obj.Resources = resources
    return page


def main(folder):
    pdf = pikepdf.new()
    lines = []

    # Scattered geometry of every segment kind, under a cm, plus a form placed under a cm of its
    # own with a Matrix; everything in the lower left quarter, so that empty windows remain.
    ident = (1, 0, 0, 1, 0, 0)
    cm = (2, 0, 0, 1.5, 5, 7)
    points = []
    content = "q 2 0 0 1.5 5 7 cm\n"
    content += "10 10 m 30 12 l 40 20 50 30 60 12 c h\n"
    points += [apply(cm, *p) for p in [(10, 10), (30, 12), (40, 20), (50, 30), (60, 12)]]
    content += "15 40 20 10 re\n"
    points += [apply(cm, *p) for p in [(15, 40), (35, 40), (35, 50), (15, 50)]]
    content += "5 60 m 8 70 12 64 v 20 66 22 61 y S Q\n"
    points += [apply(cm, *p) for p in [(5, 60), (8, 70), (12, 64), (20, 66), (22, 61)]]
    form_matrix = (0.5, 0, 0, 0.5, 3, 4)
    outer = (1, 0, 0, 1, 20, 30)
    form = pikepdf.Stream(pdf, b"0 0 m 40 10 l 20 60 l f\n")
    form.Type = Name.XObject
    form.Subtype = Name.Form
    form.BBox = Array([0, 0, 100, 100])
    form.Matrix = Array(list(form_matrix))
    content += "q 1 0 0 1 20 30 cm /F1 Do Q\n"
    to_page = mul(form_matrix, outer)
    points += [apply(to_page, *p) for p in [(0, 0), (40, 10), (20, 60)]]
    resources = Dictionary(XObject=Dictionary(F1=pdf.make_indirect(form)))
    page_with(pdf, content, resources)
    lines.append(("scattered",) + model(points, AREA))

    # No point inside the area: everything lies right of it.
    page_with(pdf, "250 10 m 260 20 l S\n")
    lines.append(("empty",) + model([], AREA))

    # A rectangle in every block of 2 by 2 cells: each cell of the 128 grid has one corner.
    step = 200.0 / 128
    content = ""
    points = []
    for i in range(64):
        for j in range(64):
            x = (2 * i + 0.5) * step
            y = (2 * j + 0.5) * step
            content += "%.6f %.6f %.6f %.6f re\n" % (x, y, step, step)
            points += [(x, y), (x + step, y), (x + step, y + step), (x, y + step)]
    content += "f\n"
    page_with(pdf, content)
    lines.append(("full",) + model(points, AREA))

    pdf.save(folder + "/dense.pdf")
    with open(folder + "/dense.txt", "w") as out:
        for name, total, count, radius, rows, cells in lines:
            out.write("%s %d %d %.12g %d %d" % (name, total, count, radius, rows, len(cells)))
            for cell in cells:
                out.write(" %d %d %d" % cell)
            out.write("\n")


if __name__ == "__main__":
    main(sys.argv[1])
