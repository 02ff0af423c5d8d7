// TEMPORARY placeholder so the tree links while the real kit is written; delete when replaced.
