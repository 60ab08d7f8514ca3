// The road's game server asked as a test asks it: each request answered for the one account `user`, with what
// the server keeps of the account in `ledger`.
'use strict';
const path = require('path');
const { gameRoutes } = require('./game');
const { loadTables } = require('../battle/tables');

const rules = loadTables(path.join(path.resolve(__dirname, '..', '..', '..'), 'data'));

function gameAsker(user, ledger = {}) {
  const routes = gameRoutes({ userOf: () => user, rules, reply: (res, status, body) => { res.body = body; }, ledger });
  return (route, body = {}) => {
    const res = {};
    routes(`/${route}`)(null, res, { userNo: user.userNo, ...body });
    return res.body;
  };
}

module.exports = { gameAsker };
