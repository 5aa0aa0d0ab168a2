"""The floor every other package stands on: catalogues, descriptors, data
sheets, the pinned fit, the table writer and reader, polynomials, programs."""
