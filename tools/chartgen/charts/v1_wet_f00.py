"""Wet V1, flaps 0: the tabular statements of its data sheet through the
sheet adapters, and its prose as statements of the generic kinds
(`v1_wet_f00_prose`)."""
from chartgen import adapters as ad
from chartgen import descriptor
from chartgen.catalogue import Builder
from chartgen.sheet import section

from charts import v1_wet_f00_prose as prose

DESC = descriptor.load("v1_wet_f00")


def build(doc):
    t = section(doc, DESC.sections[0])
    b = Builder.for_chart(DESC.chart)
    ad.rows_table(b, ad.find(t, "slot", "16", caption="data held as code"))
    ad.census(b, ad.find(t, "band", "breakpoints", "pieces per slot", "highest degree"))
    ad.values(b, ad.find(t, "band", "values", caption="at 15 °C"))
    ad.piece_bullets(b, t, "One slot in full")
    prose.add(b, t)
    return b.cat


def generate(cat):
    """The shipped table while it holds, else each band it misses designed
    again by the speed designer (near a seed through the stated values when
    none is shipped); its difference to the dry flaps-0 V1 read on that
    chart's shipped table."""
    from chartgen import speed_design
    return speed_design.generate(DESC, cat)
