"""Sheet adapters: the recurring table layouts of the chart data sheets read
into catalogue statements, so that a chart's own builder adds only what is
written in prose. Every adapter takes the Builder (laid out by the chart's
descriptor), a table as sheet.tables() returns it (caption, header, rows) and
what the table does not say itself; it finds its columns by their headers.

Layouts:
- breakpoint ladders: per band and slot range a rule ("−50 to 30 by 10; 35",
  "−50; −35 to 25 by 10; 30, 40, 45") and the pieces per slot (`ladder`);
- top-breakpoint tables: per band and slot the top breakpoint M over one of
  the stated grids, and the slots on the second grid (`tops`);
- telling-value tables: slots by bands at one temperature, slots by
  temperatures in one band, or bands with the slots' values in one cell
  (`values`), and curves named by band and weight row by temperatures;
- piece lists: intervals and polynomials of one curve (`pieces`), or a
  table of pieces with "from" and "below" columns (`piece_table`); end pieces
  one per row (`end_pieces`);
- census tables: per band the breakpoint union, the pieces per slot (and
  their total), the pieces of the highest degree or the slots holding
  pieces of a degree (`census`)."""
