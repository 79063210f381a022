// index.html as the page serves it: without its comments and its lines' indentation (it holds no
// preformatted text, so nothing shown changes).
//
// usage: node cmake/page_html.js SOURCE OUTPUT
'use strict';
const fs = require('fs');

const [source, output] = process.argv.slice(2);
const html = fs.readFileSync(source, 'utf8');
if (/<(pre|textarea)\b[^>]*>[^<]/.test(html)) throw new Error(source + ': preformatted text would lose its indentation');
fs.writeFileSync(output, html.replace(/^[ \t]*<!--[\s\S]*?-->[ \t]*\n/gm, '').replace(/<!--[\s\S]*?-->/g, '')
                           .replace(/^[ \t]+/gm, ''));
