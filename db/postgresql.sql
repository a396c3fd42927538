-- Run once in a PostgreSQL database, before ditta.sql or comune.sql.
-- It gives the server the case-blind collation that SQLite has built in under the same name.
CREATE COLLATION IF NOT EXISTS nocase
  (provider = icu, locale = 'und-u-ks-level2', deterministic = false);
