"""Writes intents.pdf into the folder given: three pages, catalog output intents (a PDF/X one
with an embedded profile, a name-valued condition, a number) and page output intents on the
second page, one of them shared with the third page through an indirect array."""
import sys

import pikepdf

pdf = pikepdf.new()
for _ in range(3):
    pdf.add_blank_page()
profile = pdf.make_stream(b"not a real profile", N=4)
pdfx = pikepdf.Dictionary(Type=pikepdf.Name.OutputIntent, S=pikepdf.Name.GTS_PDFX,
                          OutputConditionIdentifier=pikepdf.String("FOGRA39"),
                          OutputCondition=pikepdf.String("Coated"),
                          DestOutputProfile=profile)
named = pikepdf.Dictionary(Type=pikepdf.Name.OutputIntent, S=pikepdf.Name.GTS_PDFA1,
                           OutputCondition=pikepdf.Name.sRGB)
pdf.Root.OutputIntents = pikepdf.Array([pdf.make_indirect(pdfx), named, 3])
page_intent = pikepdf.Dictionary(Type=pikepdf.Name.OutputIntent, S=pikepdf.Name.GTS_PDFX,
                                 OutputConditionIdentifier=pikepdf.String("CGATS TR 006"))
shared = pdf.make_indirect(pikepdf.Array([pdf.make_indirect(page_intent)]))
pdf.pages[1].obj.OutputIntents = shared
pdf.pages[2].obj.OutputIntents = shared
pdf.save(sys.argv[1] + "/intents.pdf")
